// The PIC bytes of symbols and line points.
#include "output/pic_sink.h"

#include "model/plot_style.h"

namespace klux {

std::string PicRecords::Point(const MapDesign& d, double projX, double projY, int style, int16_t size) {
  const MapPoint at{projX, projY};
  auto page = [&](SymbolOffset o) { return PageBytes(d, at, size, o); };
  // kStylePoint and the even styles take 0x30, the rest 0xD0; the byte after it is 3 for squares
  // and diamonds, 2 for triangles.
  const bool solid = style == kStylePoint || style % 2 == 0;
  const char polygon = char(solid ? 0x30 : 0xD0);
  std::string out;
  switch (style) {
    case kStylePoint: case kStyleOpenSquare: case kStyleSolidSquare:
      out = std::string{polygon, 3} + OutlineBytes(d, at, size, kSquareOutline);
      break;
    case kStyleOpenDiamond: case kStyleSolidDiamond:
      out = std::string{polygon, 3} + OutlineBytes(d, at, size, kDiamondOutline);
      break;
    case kStyleOpenTriangle: case kStyleSolidTriangle:
      out = std::string{polygon, 2} + OutlineBytes(d, at, size, kTriangleOutline);
      break;
    case kStyleCross:
      // Two separate strokes: a move left of the point and a draw to its right, then the same from
      // below to above.
      out = char(kPicMove) + page({-1, 0}) + char(kPicDraw) + page({1, 0}) + char(kPicMove) + page({0, -1}) +
            char(kPicDraw) + page({0, 1});
      break;
    default:
      // Lines and any unlisted style write the current opcode: a move after Restart or EndLine, a
      // draw otherwise.
      out = char(opcode_) + page({0, 0});
      break;
  }
  // Every point, symbol or not, leaves the opcode at draw.
  opcode_ = kPicDraw;
  return out;
}

std::string PicRecords::Text(const MapText& text, const TextPagePosition& pos) {
  // After a text, the next line point draws too.
  opcode_ = kPicDraw;
  return PicTextRecord(text, pos);
}

}  // namespace klux
