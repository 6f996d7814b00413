// The picture's geotransform against where the canvas draws: a projected
// point drawn at a pixel is found at that same pixel through the transform.
#include "render/georeference.h"

#include <gtest/gtest.h>

#include "model/map_design.h"
#include "output/map_sink.h"
#include "projection/design_crs.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

TEST(PictureGeoTransform, APointIsAtThePixelTheCanvasDrawsItAt) {
  MapDesign d;
  SetDefaults(d);
  d.XMin = -2;
  d.XMax = 2;
  d.YMin = -1.2;
  d.YMax = 0.9;
  ASSERT_TRUE(ApplyScreenMapping(d, MapAreaGeometry{639, 479, 461}));
  for (const double pixelsPerPageUnit : {0.25, 1.0 / 3, 1.5}) {
    const GeoTransform t = PictureGeoTransform(d, pixelsPerPageUnit);
    // A pixel is tens of kilometres at these scales; a centimetre is the
    // rounding of the numbers alone.
    for (const MapPoint p : {MapPoint{0, 0}, MapPoint{-1.5, 0.75}, MapPoint{1.9, -1.1}, MapPoint{d.XMin, d.YMax}}) {
      const PageXY page = PagePointOf(d, p);
      // The canvas: columns from the page's left edge, rows down from its top.
      const double column = page.X * pixelsPerPageUnit, row = (kPageHeight - page.Y) * pixelsPerPageUnit;
      EXPECT_NEAR(t[0] + column * t[1] + row * t[2], p.X * kEarthRadiusMetres, 0.01) << p.X << ", " << p.Y;
      EXPECT_NEAR(t[3] + column * t[4] + row * t[5], p.Y * kEarthRadiusMetres, 0.01) << p.X << ", " << p.Y;
    }
  }
}

}  // namespace
}  // namespace klux
