// The map's lines, graticule and areas taken through the sphere stage into the picture or the GIS file.
#include "mapdata/sphere_sink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "mapdata/graticule_lines.h"

namespace klux {
namespace {

// Which turn of the globe a longitude lies in, counting from -180.
double Turn(double lon) { return std::floor((lon + 180.0) / 360.0); }

// A point of a turn of the globe brought into -180..180: a longitude a
// rounding past the cut (one turned back from an oblique frame) is on it.
LonLat Within(LonLat p, double turn) {
  return {std::clamp(p.Lon - 360.0 * turn, -180.0, 180.0), std::clamp(p.Lat, -90.0, 90.0)};
}

// A line of continuous longitudes cut at +-180 degrees as RFC 7946 asks:
// each piece within -180..180, a point on the cut given to both pieces.
std::vector<std::vector<LonLat>> CutAtAntimeridian(std::span<const LonLat> line) {
  std::vector<std::vector<LonLat>> out;
  std::vector<LonLat> piece;
  double pieceTurn = 0;
  auto add = [&](LonLat a, LonLat b) {
    const double middle = (a.Lon + b.Lon) / 2;
    double turn = Turn(middle);
    // An edge along the cut itself lies on either side: it stays with the
    // piece it continues, else where its longitude puts it, so that a map's
    // western edge stays at 180 W and its eastern at 180 E.
    if (std::fmod(middle + 180.0, 360.0) == 0) {
      if (!piece.empty() && std::fabs(middle - 360.0 * pieceTurn) == 180.0) turn = pieceTurn;
      else if (middle >= -180.0 && middle <= 180.0) turn = 0;
    }
    if (piece.empty() || turn != pieceTurn) {
      if (piece.size() >= 2) out.push_back(std::move(piece));
      piece.clear();
      pieceTurn = turn;
      piece.push_back(Within(a, turn));
    }
    piece.push_back(Within(b, turn));
  };
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const LonLat a = line[i], b = line[i + 1];
    const double lo = std::min(a.Lon, b.Lon), hi = std::max(a.Lon, b.Lon);
    // The cut strictly between the two points, if any.
    const double cut = 180.0 + 360.0 * std::floor((hi - 180.0) / 360.0);
    if (cut > lo && cut < hi) {
      const double t = (cut - a.Lon) / (b.Lon - a.Lon);
      const LonLat c{cut, a.Lat + t * (b.Lat - a.Lat)};
      add(a, c);
      add(c, b);
    } else {
      add(a, b);
    }
  }
  if (piece.size() >= 2) out.push_back(std::move(piece));
  return out;
}

// A piece that is one place: all its points the same, or all at one pole.
template <class Point>
bool OnePlace(std::span<const Point> piece, double tolerance) {
  for (const Point& p : piece)
    if (std::fabs(p.X - piece[0].X) > tolerance || std::fabs(p.Y - piece[0].Y) > tolerance) return false;
  return true;
}

bool OnePole(std::span<const LonLat> piece) {
  for (const LonLat& p : piece)
    if (std::fabs(p.Lat) < 90.0 || p.Lat != piece[0].Lat) return false;
  return true;
}

}  // namespace

SphereSink::SphereSink(MapSink& inner, const MapDesign& design, const MapProjection& projection,
                       const SphereStage::Options& options, SphereOutput output, bool mapStarted)
    : inner_(inner),
      design_(design),
      stage_(design_, projection, options),
      output_(output),
      mapStarted_(mapStarted),
      passes_(GraticulePasses(design_, projection)),
      minStep_(options.MinStep) {}

std::vector<std::vector<MapPoint>> SphereSink::Pieces(std::span<const LonLat> line) const {
  std::vector<std::vector<MapPoint>> out;
  for (const ViewPath& piece : stage_.VisibleLine(line)) {
    if (output_ == SphereOutput::Plane) {
      const PlanePath projected = stage_.Project(piece, false);
      std::vector<MapPoint> points;
      for (const PlaneXY& p : projected)
        if (points.empty() || p.X != points.back().X || p.Y != points.back().Y) points.push_back({p.X, p.Y});
      if (points.size() >= 2 && !OnePlace<MapPoint>(points, 1e-12)) out.push_back(std::move(points));
      continue;
    }
    if (output_ == SphereOutput::ProjLonLat) {
      std::vector<MapPoint> points;
      double x0 = 0, y0 = 0;
      bool moved = false;
      for (const LonLat& p : stage_.Resample(piece, false)) {
        const LonLat g = stage_.ToGeographic({p.Lon, p.Lat});
        if (!points.empty() && g.Lon == points.back().X && g.Lat == points.back().Y) continue;
        if (points.empty()) x0 = g.Lon, y0 = g.Lat;
        moved = moved || g.Lon != x0 || g.Lat != y0;
        points.push_back({g.Lon, g.Lat});
      }
      if (points.size() >= 2 && moved) out.push_back(std::move(points));
      continue;
    }
    std::vector<LonLat> geographic;
    for (const ViewPoint& p : piece) {
      LonLat g = stage_.ToGeographic(p);
      // A turned globe's pieces are continuous in its own frame: their
      // geographic longitudes are made so too, for the cut at 180 degrees.
      if (stage_.Turned() && !geographic.empty()) g.Lon = geographic.back().Lon + LonStep(geographic.back().Lon, g.Lon);
      if (geographic.empty() || !(g == geographic.back())) geographic.push_back(g);
    }
    for (const std::vector<LonLat>& cut : CutAtAntimeridian(geographic)) {
      if (cut.size() < 2 || OnePole(cut)) continue;
      std::vector<MapPoint> points;
      for (const LonLat& p : cut)
        if (points.empty() || p.Lon != points.back().X || p.Lat != points.back().Y) points.push_back({p.Lon, p.Lat});
      if (points.size() >= 2) out.push_back(std::move(points));
    }
  }
  return out;
}

bool SphereSink::PlaceOf(LonLat p, MapPoint& at) const {
  if (output_ != SphereOutput::Plane) {
    if (!stage_.Visible(p) || !std::isfinite(p.Lon) || !std::isfinite(p.Lat)) return false;
    double lon = std::remainder(p.Lon, 360.0);
    if (lon == -180.0 && p.Lon > 0) lon = 180.0;
    at = {lon, p.Lat};
    return true;
  }
  PlaneXY xy;
  if (!stage_.ProjectPoint(p, xy)) return false;
  at = {xy.X, xy.Y};
  return true;
}

void SphereSink::DrawPieces(std::span<const LonLat> line, int featureClass) {
  for (std::vector<MapPoint>& piece : Pieces(line)) {
    for (size_t i = 0; i < piece.size(); ++i) {
      piece[i].FeatureClass = featureClass;
      if (i == 0) inner_.Move(piece[i]);
      else inner_.Draw(piece[i]);
    }
    inner_.EndLine();
  }
}

void SphereSink::FinishLine() {
  if (skipped_) line_.push_back(last_);
  skipped_ = false;
  if (line_.size() >= 2) DrawPieces(line_, lineClass_);
  line_.clear();
}

void SphereSink::SourcePoints(std::span<const SourcePoint> points) {
  for (const SourcePoint& p : points) {
    if (p.Kind == PathPoint::Step::Symbol) {
      FinishLine();
      MapPoint at;
      if (PlaceOf({p.Lon, p.Lat}, at)) {
        at.FeatureClass = p.FeatureClass;
        inner_.Symbol(at);
      }
      continue;
    }
    if (p.Kind == PathPoint::Step::Move) FinishLine();
    if (line_.empty()) {
      lineClass_ = p.FeatureClass;
      skipped_ = false;
    } else if (line_.back().Lon == p.Lon && line_.back().Lat == p.Lat) {
      // A point that repeats the one before adds nothing to a line.
      continue;
    } else if (minStep_ > 0 && std::fabs(p.Lat - line_.back().Lat) < minStep_ &&
               std::fabs(LonStep(line_.back().Lon, p.Lon)) < minStep_) {
      // Nor, at the output's size, does one a hair from it; the line's last
      // point is kept all the same.
      last_ = {p.Lon, p.Lat};
      skipped_ = true;
      continue;
    }
    skipped_ = false;
    line_.push_back({p.Lon, p.Lat});
  }
}

bool SphereSink::StartFile(const MapLayer& layer) {
  FinishLine();
  const bool taken = inner_.StartFile(layer);
  graticuleLayer_ = layer.IsGraticule();
  if (graticuleLayer_ && nextPass_ < passes_.size()) {
    const GraticulePass pass = passes_[nextPass_++];
    // The screen takes the graticule though no file does.
    if (inner_.LayerReceived(taken)) DrawGraticulePass(pass);
  }
  return taken;
}

void SphereSink::EndFile() {
  FinishLine();
  inner_.EndFile();
}

void SphereSink::Stop() {
  FinishLine();
  inner_.Stop();
}

void SphereSink::Abandon() {
  line_.clear();
  inner_.Abandon();
}

// The pass's parallels and meridians over the whole view, as the graticule
// walk lays them out, and the map circle of an azimuthal view; its points
// where they cross, for a pass of points.
void SphereSink::DrawGraticulePass(const GraticulePass& pass) {
  if (stage_.GraticuleAllRound()) {
    DrawGlobePass(pass);
    return;
  }
  const MapDesign& d = design_;
  const ClipRegion& region = stage_.Region();
  const bool circle = region.Kind == ClipRegion::Shape::Circle;
  const bool lines = pass.PlotStyle == kStyleLine;
  const double lonBase = stage_.CentralMeridian();
  // The view's longitudes, west to east; a box's edges as the box has them.
  const double west = circle ? -180.0 : region.West, east = circle ? 180.0 : region.East;
  auto viewLon = [&](double lonRel) {
    const double lon = lonRel - d.CentralMeridianRel;
    return circle ? lon : std::clamp(lon, west, east);
  };
  if (circle && lines) {
    const ViewPath outline = stage_.Outline();
    std::vector<LonLat> ring;
    const PlanePath projected = stage_.Project(outline, true);
    if (output_ == SphereOutput::Plane) {
      for (size_t i = 0; i <= projected.size() && !projected.empty(); ++i) {
        const PlaneXY& p = projected[i % projected.size()];
        if (i == 0) inner_.Move({p.X, p.Y});
        else inner_.Draw({p.X, p.Y});
      }
      inner_.EndLine();
    } else {
      // The rim in longitude and latitude, a point every degree of its turn.
      const CentredFrame frame(region.Centre);
      for (int i = 0; i <= 360; ++i) {
        const LonLat p = frame.At(region.Radius, i * std::numbers::pi / 180);
        ring.push_back({p.Lon + lonBase, p.Lat});
      }
      // The rim itself is the edge of what is seen: it is not clipped again.
      std::vector<LonLat> continuous;
      for (const LonLat& p : ring) {
        if (continuous.empty()) continuous.push_back(p);
        else continuous.push_back({continuous.back().Lon + LonStep(continuous.back().Lon, p.Lon), p.Lat});
      }
      std::vector<std::vector<LonLat>> pieces;
      if (output_ == SphereOutput::ProjLonLat) pieces.push_back(continuous);
      else pieces = CutAtAntimeridian(continuous);
      for (const std::vector<LonLat>& cut : pieces) {
        if (cut.size() < 2 || OnePole(cut)) continue;
        for (size_t i = 0; i < cut.size(); ++i) {
          if (i == 0) inner_.Move({cut[i].Lon, cut[i].Lat});
          else inner_.Draw({cut[i].Lon, cut[i].Lat});
        }
        inner_.EndLine();
      }
    }
    if (d.GraticuleType == 1 || d.GraticuleType == 2) return;
  }
  if (!lines) {
    // The points where the pass's parallels and meridians cross.
    const double south = circle ? -90.0 : d.South, north = circle ? 90.0 : d.North;
    const int parallels = GraticuleIntervals(d.North - d.South, pass.ParallelSpacing);
    const int meridians = GraticuleIntervals(d.EastRel, pass.MeridianSpacing);
    for (int i = 0; i <= parallels; ++i) {
      const double lat = std::min(d.South + i * pass.ParallelSpacing, d.North);
      if (lat < south || lat > north) continue;
      for (int k = 0; k <= meridians; ++k) {
        MapPoint at;
        const double lonRel = std::min(k * pass.MeridianSpacing, d.EastRel);
        if (PlaceOf({viewLon(lonRel) + lonBase, lat}, at)) inner_.Symbol(at);
      }
    }
    return;
  }
  ForEachGraticuleLine(d, stage_, pass.ParallelSpacing, pass.MeridianSpacing,
                       [this](const GraticuleLine& line) { DrawPieces(line.Points, 0); });
}

void SphereSink::EmitLonLat(std::span<const LonLat> line) {
  std::vector<std::vector<LonLat>> pieces;
  if (output_ == SphereOutput::ProjLonLat) pieces.emplace_back(line.begin(), line.end());
  else pieces = CutAtAntimeridian(line);
  for (const std::vector<LonLat>& cut : pieces) {
    std::vector<MapPoint> points;
    for (const LonLat& p : cut)
      if (points.empty() || p.Lon != points.back().X || p.Lat != points.back().Y) points.push_back({p.Lon, p.Lat});
    if (points.size() < 2 || OnePole(cut)) continue;
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == 0) inner_.Move(points[i]);
      else inner_.Draw(points[i]);
    }
    inner_.EndLine();
  }
}

void SphereSink::DrawOutline() {
  const ViewPath outline = stage_.Outline();
  if (output_ == SphereOutput::Plane) {
    const PlanePath projected = stage_.Project(outline, true);
    for (size_t i = 0; i <= projected.size() && projected.size() >= 2; ++i) {
      const PlaneXY& p = projected[i % projected.size()];
      if (i == 0) inner_.Move({p.X, p.Y});
      else inner_.Draw({p.X, p.Y});
    }
    inner_.EndLine();
    return;
  }
  // The outline resampled as the projection draws it, closed, its
  // longitudes kept continuous for the cut at 180 degrees.
  std::vector<LonLat> view = stage_.Resample(outline, true);
  if (view.size() < 2) return;
  view.push_back(view.front());
  std::vector<LonLat> line;
  line.reserve(view.size());
  for (const LonLat& p : view) {
    LonLat g = stage_.ToGeographic({p.Lon, p.Lat});
    if (!line.empty()) g.Lon = line.back().Lon + LonStep(line.back().Lon, g.Lon);
    line.push_back(g);
  }
  EmitLonLat(line);
}

// A globe's pass: its outline, then its parallels and meridians at
// multiples of their spacing all round the globe, in longitude and
// latitude, cut and clipped by the stage; for a pass of points, the
// points where they cross.
void SphereSink::DrawGlobePass(const GraticulePass& pass) {
  const bool lines = pass.PlotStyle == kStyleLine;
  if (lines) {
    DrawOutline();
    if (design_.GraticuleType == 1 || design_.GraticuleType == 2) return;
  }
  if (!lines) {
    const std::vector<double> meridians = GlobeMeridianValues(pass.MeridianSpacing);
    for (double lat : GlobeGraticuleValues(pass.ParallelSpacing, -90, 90)) {
      for (double lon : meridians) {
        MapPoint at;
        if (PlaceOf({lon, lat}, at)) inner_.Symbol(at);
        if (std::fabs(lat) >= 90) break;  // a pole is one point
      }
    }
    return;
  }
  ForEachGraticuleLine(design_, stage_, pass.ParallelSpacing, pass.MeridianSpacing,
                       [this](const GraticuleLine& line) { DrawPieces(line.Points, 0); });
}

}  // namespace klux
