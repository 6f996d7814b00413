// The PIC picture of a Run: the records of points, lines and texts, and its sink.
#pragma once
#include <string>

#include "output/file_map_sink.h"
#include "output/picture_sink.h"
#include "output/pic_records.h"

namespace klux {

// The records of a PIC picture for points, line ends and texts; keeps the
// opcode of the next line point for one opened file.
class PicRecords {
 public:
  // The file has just been (re)opened: the next line point is a move.
  void Restart() { opcode_ = kPicMove; }
  // One point in the style of its layer (1 line, 2..9 symbols); symbol
  // corners lie outputSymbolSize page units about the point.
  std::string Point(const MapDesign& design, double projX, double projY, int plotStyle, int16_t outputSymbolSize);
  // The end of a line: the next line point moves.
  std::string EndLine() {
    opcode_ = kPicMove;
    return {};
  }
  std::string Text(const MapText& text, const TextPagePosition& pos);

 private:
  uint8_t opcode_ = kPicMove;
};

// The PIC picture of a Run.
class PicSink : public PictureSink {
 public:
  using PictureSink::PictureSink;

 protected:
  std::string Header() const override { return PicHeader(); }
  void Restart() override { records_.Restart(); }
  std::string PointBytes(MapPoint point) override {
    return records_.Point(design_, point.X, point.Y, style_, symbolSize_);
  }
  std::string LineEndBytes() override { return records_.EndLine(); }
  std::string TextBytes(const MapText& text, const TextPagePosition& pos) override { return records_.Text(text, pos); }
  std::string Ending(int64_t lengthSoFar) const override { return PicEnd(lengthSoFar); }

 private:
  PicRecords records_;
};

}  // namespace klux
