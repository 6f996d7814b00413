// Normal Mercator: conformal cylinder; y grows without bound at the poles.
#include "projection/angle_cache.h"
#include "projection/design_crs.h"
#include "projection/projection_parts.h"

namespace klux {
namespace {

// y; NaN where the formula has no value (the poles).
AngleValues MercatorY(double lat) {
  // The tangent reaches zero at the south pole and may round to a tiny negative value there, so
  // the t > 0 guard keeps std::log from a zero or negative argument and returns NaN instead. The
  // second value is 0, as Forward reads only .a.
  const double t = std::tan(lat * HALFDEG + QUARTER);
  return {t > 0.0 ? std::log(t) : std::numeric_limits<double>::quiet_NaN(), 0.0};
}

// x counts radians east from the point where lonRel equals WestRel, and y depends on the latitude
// alone.
ProjectionResult Forward(const MapDesign& d, const ForwardConstants& run, double lat, double lonRel) {
  const double x = (lonRel - d.WestRel) * DEG;
  // Each distinct latitude's y is looked up in run.Latitudes, the cache the Projector builds
  // because the record sets CachesAngleTerms.
  return Done(x, Cached(run.Latitudes, lat, MercatorY).a);
}

bool SetUp(MapDesign& d) {
  CylindricalExtent(d);
  return true;
}

void FirstChoiceTexts(MapDesign& d) {
  d.ParamText[1] = "80";
  d.ParamText[5] = "80";
  d.ParamText[9] = "020";
}

// A limit at a pole would put y at infinity, so such limits are refused.
std::string_view LimitsError(const MapDesign& d) {
  return (d.North == 90.0 || d.South == -90.0) ? "NORMAL MERCATOR ERROR" : "";
}

// When both limits lie on one side of the equator and neither is on it, the scale is measured
// against the limit nearer the equator. For example, with North 60 and South 30, ref is 1/cos 30°
// ≈ 1.1547, so c = 0.5 gives h ≈ 1.732 and an areal factor of about 3.
ScaleFactors ScaleRatios(const MapDesign& d, double phi, double lam, double c, double s) {
  double ref = 1.0;
  if (!(Sgn(d.North) != Sgn(d.South) || d.North == 0.0 || d.South == 0.0)) {
    const double nearer = d.North > 0.0 ? d.South : d.North;
    ref = 1.0 / std::cos(nearer * DEG);
  }
  const double h = (1.0 / c) / ref;
  return {h, h, h * h};
}

Subdivision GraticuleSteps(const MapDesign&) { return {}; }

// The x origin is the western limit: a false easting to the central meridian.
std::string ProjOperation(const MapDesign& d) {
  // The two x values agree at the central meridian, where the machine's x is the same offset from
  // the western limit.
  return "+proj=merc +lon_0=" + ProjNumber(CentralMeridianDegrees(d)) +
         " +x_0=" + ProjNumber((d.CentralMeridianRel - d.WestRel) * DEG * kEarthRadiusMetres);
}

}  // namespace

extern const ProjectionRecord kMercatorProjection = {
    .Code = DesignProjectionCode<int(ProjectionKind::Mercator)>(),
    .MenuItem = "Mercator",
    .MenuHotLetter = 1,
    .Title = "NORMAL MERCATOR",
    .Group = ProjectionGroup::Cylindrical,
    .Forward = Forward,
    .SetUp = SetUp,
    .FirstChoiceTexts = FirstChoiceTexts,
    .LimitsError = LimitsError,
    .ScaleRatios = ScaleRatios,
    .ScaleSentence1 = "Latitude and longitude scales are equal at any point on the projection.",
    .ScaleSentence2 = "The scale is symmetrical about the equator.",
    .GraticuleSteps = GraticuleSteps,
    .CachesAngleTerms = true,
    .ProjOperation = ProjOperation,
};

}  // namespace klux
