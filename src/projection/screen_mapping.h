// The scales and origins that take projected coordinates to screen pixels and page units.
#pragma once
#include <cstdint>
#include <optional>

#include "model/map_design.h"
#include "model/numeric.h"

namespace klux {

// The part of the display geometry the map is fitted into.
struct MapAreaGeometry {
  int MaxX = 639;           // last pixel column
  int MaxY = 479;           // last pixel row of the whole screen
  int MapAreaHeight = 461;  // height of the map area below the top text line
};

// Pixel and page mapping of a map extent.
struct ScreenMapping {
  double ExtentAspect = 0.0;
  double ScreenX0 = 0.0, ScreenXScale = 0.0, ScreenY0 = 0.0, ScreenYScale = 0.0;
  int32_t PageScale = 0;
  int16_t PageX0 = 0, PageY0 = 0;
};

// The vector page every picture output (PIC, CGM, the renderer) shares:
// 3200 x 2310 units, y up; in whole units as the files write it, and as
// the renderer scales it.
inline constexpr int kPageUnitsWide = 3200, kPageUnitsHigh = 2310;
inline constexpr double kPageWidth = kPageUnitsWide, kPageHeight = kPageUnitsHigh;

// Fits the design's extent (at its SizeFactor) into the map area and the
// vector page. Nothing when the extent is empty or not finite.
std::optional<ScreenMapping> ComputeScreenMapping(const MapDesign& design,
                                                  const MapAreaGeometry& geometry);

// Computes the mapping and stores it in the design. Returns false, leaving the
// design as it was, when there is no usable extent.
bool ApplyScreenMapping(MapDesign& design, const MapAreaGeometry& geometry);

// The projected point at the centre of a viewport pixel, for a pointer on
// the map: the way back from the screen's PixelOf (output/screen_plotter.h).
struct ProjectedPoint {
  double X = 0.0;
  double Y = 0.0;
};
inline ProjectedPoint ProjectedAtPixel(const MapDesign& d, double px, double py) {
  return {(px - d.ScreenX0) / d.ScreenXScale + d.XMin, (d.ScreenY0 - py) / d.ScreenYScale + d.YMin};
}

// A page position as the vector outputs write it: high and low bytes.
struct PagePosition {
  int16_t XHigh = 0, XLow = 0, YHigh = 0, YLow = 0;
  int X() const { return XHigh * 256 + XLow; }
  int Y() const { return YHigh * 256 + YLow; }
};

// The page position of a projected point moved by dx, dy symbol sizes
// (single precision, in units of outputSymbolSize). Always inside
// 0..3200 x 0..2310; the page y axis grows upward.
PagePosition PageCoords(const MapDesign& design, double projX, double projY,
                        int16_t outputSymbolSize, float dx, float dy);

}  // namespace klux
