// Setting up a design's projection through its record, and the range and standard
// parallels derived from it.
#include "projection/projection_setup.h"

#include <cmath>

#include "model/numeric.h"
#include "projection/catalogue.h"
#include "projection/format_angle.h"
#include "projection/projection_list.h"

namespace klux {

namespace {

// Both directions must be finite and strictly increasing, or the map has no area to draw.
bool ExtentUsable(const MapDesign& d) {
  return std::isfinite(d.XMin) && std::isfinite(d.XMax) && std::isfinite(d.YMin) &&
         std::isfinite(d.YMax) && d.XMax > d.XMin && d.YMax > d.YMin;
}

}  // namespace

bool SetUpProjection(MapDesign& design) {
  const ProjectionRecord* record = FindProjection(design.Projection);
  if (!record) return false;
  // SetUp writes into a copy, which is committed only when SetUp succeeds and the extent is
  // usable.
  MapDesign d = design;
  if (!record->SetUp(d) || !ExtentUsable(d)) return false;
  design = std::move(d);
  return true;
}

bool SetUpCatalogueDesign(MapDesign& design, const MapProjection& projection) {
  const CatalogueProjection* catalogue = projection.Catalogue();
  if (!catalogue) return false;
  const CatalogueEntry& entry = catalogue->Entry();
  MapDesign d = design;
  const CatalogueChoice& choice = d.Catalogue;
  d.North = 90, d.South = -90;
  d.NorthSec = 90 * 3600, d.SouthSec = -90 * 3600;
  // The globe is centred on the chosen meridian. A central meridian of 30 gives West =
  // remainder(-150, 360) = -150 and East = 210, and CentralMeridianRel 180 puts the centre
  // halfway.
  d.West = std::remainder(choice.CentralMeridian - 180, 360.0);
  d.WestSec = nint(d.West * 3600);
  d.EastRel = 360, d.EastRelSec = 360 * 3600;
  d.East = d.West + 360, d.EastSec = d.WestSec + 360 * 3600;
  d.CentralMeridianRel = 180;
  d.CenterLon = choice.CentralMeridian;
  d.CenterLat = choice.CentreLatitude;
  // A cap-shaped entry's range is its cap radius. Any other shape covers 180 degrees.
  d.RangeSec = nint(3600 * (entry.Shape == CatalogueShape::Cap ? entry.CapRadius : 180));
  d.XMin = entry.XMin, d.XMax = entry.XMax, d.YMin = entry.YMin, d.YMax = entry.YMax;
  d.ProjectionTitle = entry.FullName;
  // Only ASCII lowercase letters are shifted to uppercase. Other bytes are kept.
  for (char& c : d.ProjectionTitle)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (!ExtentUsable(d)) return false;
  design = std::move(d);
  return true;
}

std::string SetUpCatalogueChoice(MapDesign& design) {
  if (!design.Catalogue.Chosen()) return {};
  std::string error;
  const MapProjection projection = ResolveProjection(design, &error);
  if (!error.empty()) return error;
  if (!SetUpCatalogueDesign(design, projection)) return "PROJ gives its map no extent";
  return {};
}

void RangeFromMapRadius(MapDesign& d) {
  // YMax is the radius of the map circle. A zero or non-finite radius leaves the design unchanged.
  const double r = std::fabs(d.YMax);
  const ProjectionRecord* record = FindProjection(d.Projection);
  if (!record || !record->DistanceAtRadius || !std::isfinite(r) || r == 0.0) return;
  double c = 0.0;
  if (!record->DistanceAtRadius(d, r, c)) return;
  // The distance comes back in radians. Dividing by DEG gives degrees, and multiplying by 3600
  // gives arcseconds.
  d.RangeSec = nint(3600.0 * c / DEG);
  d.RangeRadiusSq = d.YMax * d.YMax;
}

void DefaultStandardParallels(MapDesign& d) {
  const double north = d.North, south = d.South;
  if (MirrorsStandardParallels(d.Projection)) {
    // With limits of 60 and -20, the larger side is north (20 ≤ 60), giving 30 and -30. With
    // limits of 60 and 20, both north, the result is 40 and -40.
    if (north > 0.0 && south >= 0.0) d.StdNorth = (north + south) / 2.0;
    else if (north <= 0.0 && south < 0.0) d.StdNorth = -(north + south) / 2.0;
    else if (north > 0.0 && south < 0.0) d.StdNorth = (-south <= north) ? north / 2.0 : -south / 2.0;
    d.StdSouth = -d.StdNorth;
  } else {
    // Each parallel lies one sixth of the span in from its limit: 60 and 0 give 50 and 10. Limits
    // of 45 and -45 would give 30 and -30, which are mirrored, so the southern one is set to 0.
    const double span = north - south;
    d.StdNorth = north - span / 6.0;
    d.StdSouth = south + span / 6.0;
    if (d.StdSouth == -d.StdNorth) d.StdSouth = 0.0;
  }

  d.StdNorthLabel = FormatAngle(d.StdNorth, "STD PARALLELS");
  d.StdSouthLabel = FormatAngle(d.StdSouth, "STD PARALLELS");
  auto split = [&d](const std::string& label, int first) {
    // From labels of at least 10 characters, characters 0-1, 3-4, 6-7 and the last one fill four
    // slots. The northern label fills slots 1-4 and the southern 5-8.
    if (label.size() < 10) return;
    d.StdParallelText[size_t(first)] = label.substr(0, 2);
    d.StdParallelText[size_t(first + 1)] = label.substr(3, 2);
    d.StdParallelText[size_t(first + 2)] = label.substr(6, 2);
    d.StdParallelText[size_t(first + 3)] = label.substr(label.size() - 1);
  };
  split(d.StdNorthLabel, 1);
  split(d.StdSouthLabel, 5);
}

void NorthernMirroredParallel(MapDesign& d) {
  // Slot 4 holds the last character of the northern label, set by DefaultStandardParallels.
  if (!MirrorsStandardParallels(d.Projection) || d.StdParallelText[4] != "S") return;
  d.StdParallelText[4] = "N";
  // Only a negative value is flipped. A non-negative one keeps its values and labels, and only the
  // letter changes.
  if (!(d.StdNorth < 0.0)) return;
  d.StdNorth = -d.StdNorth;
  d.StdSouth = -d.StdNorth;
  if (!d.StdNorthLabel.empty()) d.StdNorthLabel = FormatAngle(d.StdNorth, "STD PARALLELS");
  if (!d.StdSouthLabel.empty()) d.StdSouthLabel = FormatAngle(d.StdSouth, "STD PARALLELS");
}

}  // namespace klux
