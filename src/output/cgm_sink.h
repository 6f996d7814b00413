// The CGM picture of a Run: the records of points, lines and texts, and its sink.
#pragma once
#include <array>
#include <string>

#include "output/cgm_elements.h"
#include "output/file_map_sink.h"
#include "output/picture_sink.h"

namespace klux {

// The elements of a CGM picture for points, line ends and texts; keeps the
// polyline being collected for one opened file. Line points are collected
// into polylines of up to seven points.
class CgmRecords {
 public:
  // The file has just been (re)opened: no polyline is pending.
  void Restart() { polylineCount_ = 0; }
  // One point in the style of its layer (1 line, 2..9 symbols); symbol
  // corners lie outputSymbolSize page units about the point. A line point
  // gives bytes only when it completes a polyline.
  std::string Point(const MapDesign& design, double projX, double projY, int plotStyle, int16_t outputSymbolSize);
  // The end of a line: the pending polyline when it has two points or more.
  std::string EndLine();
  std::string Text(const MapText& text, const TextPagePosition& pos) { return CgmTextElements(text, pos); }

 private:
  std::string PendingPolyline() const;

  int polylineCount_ = 0;
  std::array<std::string, 8> polyline_;  // points 1..7, four bytes each
};

// The CGM picture of a Run. Each boundary file starts with its attributes.
class CgmSink : public PictureSink {
 public:
  using PictureSink::PictureSink;
  void EndFile() override;

 protected:
  std::string Header() const override { return CgmHeader(design_.FontFileName); }
  void Restart() override { records_.Restart(); }
  std::string LayerOpening(const MapLayer& layer) override;
  std::string PointBytes(MapPoint point) override {
    return records_.Point(design_, point.X, point.Y, style_, symbolSize_);
  }
  std::string LineEndBytes() override { return records_.EndLine(); }
  std::string TextBytes(const MapText& text, const TextPagePosition& pos) override { return records_.Text(text, pos); }
  std::string Ending(int64_t) const override { return CgmTrailer(); }

 private:
  CgmRgb lastRgb_;  // a colour no table entry holds reuses the one before
  CgmRecords records_;
};

}  // namespace klux
