// Fitting a projected extent to the map area's pixels and to the vector page.
#include "projection/screen_mapping.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"

namespace klux {

namespace {

// Page units the extent's width fills at SizeFactor 1 when it is not taller than 3 by 4, leaving
// 60 units at each side of the page.
constexpr double kPageMapWidth = 3080.0;
constexpr float kScreenRatio = 0.75f;     // a visible picture 4 wide, 3 high
constexpr float kFourThirds = 4.0f / 3.0f;

int16_t ToInt16(int32_t v) {
  return int16_t(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

// Example, default geometry, extent 2 wide and 1 high, SizeFactor 1: r 0.5 is under 0.75 ×
// 461/479, so the width fills the screen at 319.5 pixels a unit from column 0; the page scale is
// 1540, origins 60 and 385.
std::optional<ScreenMapping> ComputeScreenMapping(const MapDesign& d, const MapAreaGeometry& g) {
  const double W = d.XMax - d.XMin;
  const double H = d.YMax - d.YMin;
  if (!std::isfinite(W) || !std::isfinite(H) || !(W > 0.0) || !(H > 0.0)) return std::nullopt;
  if (g.MaxX <= 0 || g.MaxY <= 0) return std::nullopt;

  ScreenMapping m;
  const double r = H / W;
  const double s = d.SizeFactor;
  const double areaShare = double(g.MapAreaHeight) / double(g.MaxY);
  m.ExtentAspect = r;

  // The page.
  m.PageScale = (r > 0.75) ? nint(s / H * kPageHeight) : nint(s / W * kPageMapWidth);
  m.PageX0 = ToInt16(nint(kPageWidth - m.PageScale * W) / 2);
  m.PageY0 = ToInt16(nint(kPageHeight - m.PageScale * H) / 2);

  // The screen. The 3/4 and 4/3 proportions are single-precision terms.
  const double widthAtFullHeight = double(3.0f * float(g.MaxX) / 4.0f) * areaShare / r * s;
  const double heightAtFullWidth = double(4.0f * float(g.MaxY) / 3.0f) * r * s;
  // An extent taller than 0.75 × areaShare fits the map area's height, any other the full width,
  // with the other dimension centred. ScreenY0 is YMin's pixel row, rows growing downward: at
  // SizeFactor 0.5 it is 0.75 of MapAreaHeight here.
  if (areaShare * double(kScreenRatio) < r) {
    m.ScreenX0 = (g.MaxX - widthAtFullHeight) / 2.0;
    m.ScreenXScale = g.MaxX * areaShare / H * s * double(kScreenRatio);
    m.ScreenY0 = (s + 1.0) * g.MapAreaHeight / 2.0;
    m.ScreenYScale = g.MapAreaHeight / H * s;
  } else {
    m.ScreenX0 = (1.0 - s) * g.MaxX / 2.0;
    m.ScreenXScale = g.MaxX / W * s;
    m.ScreenY0 = g.MapAreaHeight - (g.MapAreaHeight - heightAtFullWidth) / 2.0;
    m.ScreenYScale = g.MaxY / W * s * double(kFourThirds);
  }
  return m;
}

bool ApplyScreenMapping(MapDesign& d, const MapAreaGeometry& g) {
  std::optional<ScreenMapping> m = ComputeScreenMapping(d, g);
  if (!m) return false;
  d.ExtentAspect = m->ExtentAspect;
  d.ScreenX0 = m->ScreenX0;
  d.ScreenXScale = m->ScreenXScale;
  d.ScreenY0 = m->ScreenY0;
  d.ScreenYScale = m->ScreenYScale;
  d.PageScale = m->PageScale;
  d.PageX0 = m->PageX0;
  d.PageY0 = m->PageY0;
  return true;
}

// The symbol offset is added in single precision after rounding, and the result is clamped to the
// page before the split, so each low part is 0..255: 1000 gives 3 and 232.
PagePosition PageCoords(const MapDesign& d, double projX, double projY, int16_t outputSymbolSize,
                        float dx, float dy) {
  const int16_t x = ToInt16(nint((projX - d.XMin) * d.PageScale + d.PageX0));
  const int16_t y = ToInt16(nint((projY - d.YMin) * d.PageScale + d.PageY0));
  const int32_t movedX = std::clamp<int32_t>(nint(float(x) + float(outputSymbolSize) * dx), 0, kPageUnitsWide);
  const int32_t movedY = std::clamp<int32_t>(nint(float(y) + float(outputSymbolSize) * dy), 0, kPageUnitsHigh);
  return {int16_t(movedX / 256), int16_t(movedX % 256), int16_t(movedY / 256),
          int16_t(movedY % 256)};
}

}  // namespace klux
