// What every output file of a Run shares: its file per layer, its style, its sticking first
// error, and the page offsets of symbol corners.
#pragma once
#include <array>
#include <string>

#include "model/plot_style.h"
#include "output/map_sink.h"
#include "output/output_channel.h"

namespace klux {

// The part every output file of a Run shares: one file opened per layer it
// takes, the layer's style, and the first error, which sticks for the rest of
// the map (nothing more is opened or written once one failed).
class FileMapSink : public MapSink {
 public:
  FileMapSink(const DosSystem& dos, const MapDesign& design) : design_(design), dos_(dos), file_(dos) {}

  // A file sink that writes nothing at the start or end of the map names no
  // file for it.
  void StartMap() override { name_.clear(); }
  void EndMap() override { name_.clear(); }
  void EndFile() override { Close(); }
  // A file stopped short is closed as it stands and takes its old file's
  // place; one whose output failed is dropped, and the old file stays.
  void Stop() override { EndFile(); }
  void Abandon() override { file_.Discard(); }
  int Error() const override { return error_; }
  std::string FileName() const override { return name_; }

 protected:
  // Creates (replacing, once complete) or reopens (to add to its end) the
  // named file.
  void Create(const std::string& name, std::string_view opening = {}, Replacing replacing = Replacing::OnClose);
  void Reopen(const std::string& name);
  void Write(std::string_view bytes);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  int64_t Length() const { return file_.Length(); }
  void KeepStyle(const MapLayer& layer) {
    style_ = layer.PlotStyle;
    symbolSize_ = layer.OutputSymbolSize;
  }
  void Note(int error) {
    if (error && !error_) error_ = error;
  }

  const MapDesign& design_;
  const DosSystem& dos_;
  int16_t style_ = kStyleLine;
  int16_t symbolSize_ = 2;

 private:
  OutputChannel file_;
  std::string name_;
  int error_ = 0;
};

// The outlines of the point symbols on the vector page, in symbol sizes
// about the point (y up).
struct SymbolOffset {
  float dx, dy;
};
inline constexpr float kTriangleUp = 0.57735f;
inline constexpr float kTriangleDown = -1.1547f;
inline constexpr std::array<SymbolOffset, 4> kSquareOutline{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
inline constexpr std::array<SymbolOffset, 4> kDiamondOutline{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
inline constexpr std::array<SymbolOffset, 3> kTriangleOutline{
    {{-1, kTriangleUp}, {1, kTriangleUp}, {0, kTriangleDown}}};

// A page point as the picture formats write it: X high, X low, Y high, Y low.
std::string PageBytes(const MapDesign& design, MapPoint point, int16_t symbolSize, SymbolOffset offset);
template <size_t N>
std::string OutlineBytes(const MapDesign& design, MapPoint point, int16_t symbolSize,
                         const std::array<SymbolOffset, N>& outline) {
  std::string s;
  for (SymbolOffset o : outline) s += PageBytes(design, point, symbolSize, o);
  return s;
}

}  // namespace klux
