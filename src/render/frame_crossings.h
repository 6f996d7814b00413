// Where the graticule's lines meet the map's frame, found from the sphere stage alone: the frame
// is the stage's outline projected, and a line meets it where a piece the stage clipped ends on it.
// Its own file so that every frame (box, sector, world outline, circle, lobes) takes one method.
#pragma once
#include <string>
#include <vector>

#include "model/map_design.h"
#include "sphere/sphere_stage.h"

namespace klux {

// One line's value where it meets the frame.
struct FrameCrossing {
  bool Meridian = false;
  double Value = 0;  // the latitude, or the longitude east
  LonLat At;         // the crossing in geographic degrees, the longitude within -180..180
  PlaneXY Point;     // the crossing on the map's plane
  PlaneXY Outward;   // a unit vector across the frame, away from the map
  double Angle = 0;  // degrees between the line and the frame there, 0 to 90
};

struct MapFrame {
  // The frame: the outline of what the view shows, projected and resampled,
  // as closed rings (their last point joins the first).
  std::vector<PlanePath> Rings;
  std::vector<FrameCrossing> Crossings;
  // The values of the lines seen on the map that keep no crossing: a polar
  // cap's inner parallels, the meridians of a map whose pole is a point of
  // the frame (all meet there, where no value tells one from another), a
  // line that runs along the frame.
  std::vector<double> UnlabelledParallels, UnlabelledMeridians;
};

// The frame of the design's view and where the lines of a graticule of these
// spacings meet it. `tolerance` is the stage's (half a pixel, in map
// units): a piece's end within two of it from the frame lies on the frame.
MapFrame FindMapFrame(const MapDesign& design, const SphereStage& stage, double tolerance, double parallelSpacing,
                      double meridianSpacing);

// True when the point lies inside the frame (even-odd over its rings).
bool InsideFrame(const std::vector<PlanePath>& rings, PlaneXY p);

// A value in the program's degree style, in code page 437: "30\xF8" "E",
// "45\xF8" "S", "0\xF8", "180\xF8", "37\xF8" "50'N", to the nearest second;
// a longitude taken into -180..180 first.
std::string DegreeText(double value, bool longitude);

// The lines of a graticule that keep no label, in words: "Parallels every
// 10\xF8 from 40\xF8N to 80\xF8N", "Parallel 80\xF8N", "Meridians every 30\xF8";
// "" for none.
std::string UnlabelledLinesText(const std::vector<double>& values, bool meridians, double spacing);

}  // namespace klux
