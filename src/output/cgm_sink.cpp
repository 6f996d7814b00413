// The CGM bytes of symbols, polylines and texts, and the CGM sink's header and trailer.
#include "output/cgm_sink.h"

#include "model/plot_style.h"

namespace klux {

std::string CgmRecords::Point(const MapDesign& d, double projX, double projY, int style, int16_t size) {
  const MapPoint at{projX, projY};
  auto page = [&](SymbolOffset o) { return PageBytes(d, at, size, o); };
  switch (style) {
    case kStylePoint: case kStyleOpenSquare: case kStyleSolidSquare:
      return CgmElement(0x40, 0xF0, OutlineBytes(d, at, size, kSquareOutline));
    case kStyleOpenDiamond: case kStyleSolidDiamond:
      return CgmElement(0x40, 0xF0, OutlineBytes(d, at, size, kDiamondOutline));
    case kStyleOpenTriangle: case kStyleSolidTriangle:
      return CgmElement(0x40, 0xEC, OutlineBytes(d, at, size, kTriangleOutline));
    case kStyleCross:
      return CgmElement(0x40, 0x28, page({-1, 0}) + page({1, 0})) +
             CgmElement(0x40, 0x28, page({0, -1}) + page({0, 1}));
    default:
      break;
  }
  polyline_[size_t(++polylineCount_)] = page({0, 0});
  if (polylineCount_ < 7) return {};
  // A full polyline goes out; its last point starts the next one, so the
  // line continues without a gap.
  std::string out = PendingPolyline();
  polyline_[1] = polyline_[7];
  polylineCount_ = 1;
  return out;
}

std::string CgmRecords::PendingPolyline() const {
  std::string points;
  for (int k = 1; k <= polylineCount_; ++k) points += polyline_[size_t(k)];
  return CgmElement(0x40, uint8_t(0x20 + 4 * polylineCount_), points);
}

std::string CgmRecords::EndLine() {
  std::string out = polylineCount_ >= 2 ? PendingPolyline() : std::string();
  polylineCount_ = 0;
  return out;
}

std::string CgmSink::LayerOpening(const MapLayer& layer) {
  if (layer.IsGraticule()) return {};
  if (layer.Rgb) lastRgb_ = *layer.Rgb;
  return CgmFileAttributes(layer.PlotStyle, lastRgb_);
}

void CgmSink::EndFile() {
  // A line still being collected when its layer ends (the last line of a
  // boundary file, a graticule boundary drawn as the map circle alone) is
  // written as at a line end, so the picture holds every line the PIC does.
  if (IsOpen()) EndLine();
  Close();
}

}  // namespace klux
