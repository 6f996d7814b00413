/*
 * Turns each point, line end and text into the bytes of the output form in form_: text point
 * records, PIC records or CGM elements. For PIC, picOpcode_ says whether the next line point moves
 * or draws. For CGM, line points gather in polyline_ and go out as polylines of up to seven
 * points, when the seventh arrives and at EndLine. Restart must run each time the file is
 * (re)opened so that both start over.
 */
#include "output/point_output_encoder.h"

#include "output/cgm_elements.h"
#include "output/pic_records.h"
#include "output/text_point_records.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

// With these, the triangle's corners average to the point itself, and all three sides are 2 offset
// units long: (-1, 0.57735) to (0, -1.1547) is sqrt(1 + 3).
constexpr float kTriangleUp = 0.57735f;
constexpr float kTriangleDown = -1.1547f;

struct Offset {
  float dx, dy;
};
// Corner offsets in units of the symbol size, which PageCoords scales about the point.
constexpr std::array<Offset, 4> kSquare{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};
constexpr std::array<Offset, 4> kDiamond{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
constexpr std::array<Offset, 3> kTriangle{{{-1, kTriangleUp}, {1, kTriangleUp}, {0, kTriangleDown}}};

}  // namespace

void PointOutputEncoder::Restart() {
  picOpcode_ = kPicMove;
  polylineCount_ = 0;
}

std::string PointOutputEncoder::Point(const MapDesign& d, double projX, double projY, int style,
                                      int16_t size) {
  // The text form ignores style and size and keeps no state.
  if (form_ == OutputForm::Text) return PointTextRecord(d, projX, projY);

  auto at = [&](Offset o) {
    const PagePosition p = PageCoords(d, projX, projY, size, o.dx, o.dy);
    // Each page position is four bytes: x then y, each with its high byte first.
    return std::string{char(p.XHigh), char(p.XLow), char(p.YHigh), char(p.YLow)};
  };
  auto corners = [&](const auto& offsets) {
    std::string s;
    for (Offset o : offsets) s += at(o);
    return s;
  };
  // Style 2 (points) is drawn solid like the even styles.
  const bool solid = style == 2 || style % 2 == 0;
  std::string out;

  if (form_ == OutputForm::Pic) {
    const char polygon = char(solid ? 0x30 : 0xD0);
    switch (style) {
      case 2: case 3: case 4:
        out = std::string{polygon, 3} + corners(kSquare);
        break;
      case 5: case 6:
        out = std::string{polygon, 3} + corners(kDiamond);
        break;
      case 7: case 8:
        out = std::string{polygon, 2} + corners(kTriangle);
        break;
      case 9:
        out = char(kPicMove) + at({-1, 0}) + char(kPicDraw) + at({1, 0}) + char(kPicMove) + at({0, -1}) +
              char(kPicDraw) + at({0, 1});
        break;
      default:
        out = char(picOpcode_) + at({0, 0});
        break;
    }
    picOpcode_ = kPicDraw;
    return out;
  }

  switch (style) {
    case 2: case 3: case 4:
      out = CgmElement(0x40, 0xF0, corners(kSquare));
      break;
    case 5: case 6:
      out = CgmElement(0x40, 0xF0, corners(kDiamond));
      break;
    case 7: case 8:
      out = CgmElement(0x40, 0xEC, corners(kTriangle));
      break;
    case 9:
      out = CgmElement(0x40, 0x28, at({-1, 0}) + at({1, 0})) + CgmElement(0x40, 0x28, at({0, -1}) + at({0, 1}));
      break;
    default:
      // The points are counted from 1, and slot 0 stays unused.
      polyline_[size_t(++polylineCount_)] = at({0, 0});
      if (polylineCount_ == 7) {
        // A full polyline goes out; its last point starts the next one, so the
        // line continues without a gap.
        out = PendingPolyline();
        // After seven points one is kept, so each later polyline adds six new points: points 1..7,
        // then 7..13, and so on.
        polyline_[1] = polyline_[7];
        polylineCount_ = 1;
      }
      break;
  }
  picOpcode_ = kPicDraw;
  return out;
}

std::string PointOutputEncoder::PendingPolyline() const {
  std::string points;
  for (int k = 1; k <= polylineCount_; ++k) points += polyline_[size_t(k)];
  // The second byte grows by 4 for each point, for example 0x20 + 4 * 7 = 0x3C for a full
  // polyline.
  return CgmElement(0x40, uint8_t(0x20 + 4 * polylineCount_), points);
}

std::string PointOutputEncoder::EndLine() {
  switch (form_) {
    case OutputForm::Text: return BreakTextRecord();
    case OutputForm::Pic: picOpcode_ = kPicMove; return {};
    case OutputForm::Cgm: break;
  }
  // A lone pending point makes no polyline and is dropped, and the count is cleared either way.
  std::string out = polylineCount_ >= 2 ? PendingPolyline() : std::string();
  polylineCount_ = 0;
  return out;
}

std::string PointOutputEncoder::Text(const MapText& text, const TextPagePosition& pos) {
  std::string out;
  if (form_ == OutputForm::Pic) out = PicTextRecord(text, pos);
  else if (form_ == OutputForm::Cgm) out = CgmTextElements(text, pos);
  else return out;
  picOpcode_ = kPicDraw;
  return out;
}

}  // namespace klux
