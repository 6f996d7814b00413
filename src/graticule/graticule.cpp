// Walking the parallels and meridians of a design: counts, caps of the azimuthal circle, passes.
#include "graticule/graticule.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"
#include "projection/project_point.h"

namespace klux {
namespace {

// Counts beyond this are no graticule a screen could show; they only arise
// from spacings no dialog accepts, and must not hang the drawing.
constexpr double kMaxCount = 100000;

int Count(double value) {
  if (!std::isfinite(value) || value < 0) return 0;
  return int(std::min(double(nint(value)), kMaxCount));
}

double RangeDegrees(const MapDesign& d) { return d.RangeSec / 3600.0; }

// The cosine of the range as the cap computations use it: the non-negative
// root, negated for the two projections whose circle may reach past 90°.
double CosRange(const MapDesign& d, const MapProjection& projection) {
  const double s = std::sin(RangeDegrees(d) * DEG);
  double c = std::sqrt(std::max(0.0, 1 - s * s));
  if (projection.ShowsWholeSphere() && d.XMax > Pi / 2) c = -c;
  return c;
}

enum class LastEvent { Start, Hidden, Outside, Drawn };

// Draws one line of graticule points, keeping the line state.
class LinePlotter {
 public:
  LinePlotter(const MapDesign& d, const MapProjection& projection, const GraticuleProjector& project,
              GraticuleSink& sink, int plotStyle, bool outputActive)
      : azimuthal_(projection.Azimuthal()),
        radius_(d.XMax),
        project_(project),
        sink_(sink),
        style_(plotStyle),
        output_(outputActive) {}

  void Reset() {
    first_ = true;
    broken_ = false;
    inside_ = false;
    last_ = LastEvent::Start;
  }

  void Point(double lat, double lonRel) {
    if (!azimuthal_) {
      GraticulePoint p = project_(lat, lonRel, first_ ? kPenMove : kPenDraw);
      // A point the projection cannot place (the far pole of a conformal
      // conic, the end of a meridian) is left out, and the line resumes
      // with a move: joining across it would draw a stroke to a position
      // the point never had.
      if (!p.placed || p.penState == kPenHidden) {
        broken_ = broken_ || !first_;
        first_ = true;
        return;
      }
      if (broken_ && output_) sink_.EndOutputLine();
      broken_ = false;
      Emit(p.x, p.y, first_ ? kPenMove : kPenDraw);
      first_ = false;
      return;
    }
    GraticulePoint p = project_(lat, lonRel, first_ ? kPenMove : kPenDraw);
    first_ = false;
    double px = p.x, py = p.y;
    if (p.penState == kPenHidden) {
      // A line that goes behind the globe ends there in the output too: when
      // it comes back into view, the output starts a new line as the screen
      // does, rather than joining the two pieces across the hidden side.
      broken_ = broken_ || inside_;
      inside_ = false;
      last_ = LastEvent::Hidden;
    } else if (p.penState == kPenOutside) {
      if (inside_) {
        Clip(p.x, p.y, prevX_, prevY_, px, py);
        Emit(px, py, kPenDraw);
        if (output_) sink_.EndOutputLine();
        inside_ = false;
      }
      last_ = LastEvent::Outside;
    } else if (!inside_) {
      if (broken_ && output_) sink_.EndOutputLine();
      broken_ = false;
      if (last_ == LastEvent::Outside) {
        double ex, ey;
        Clip(prevX_, prevY_, p.x, p.y, ex, ey);
        Emit(ex, ey, kPenMove);
      } else {
        Emit(p.x, p.y, kPenMove);
      }
      Emit(p.x, p.y, kPenDraw);
      inside_ = true;
      last_ = LastEvent::Drawn;
    } else {
      Emit(p.x, p.y, kPenDraw);
      last_ = LastEvent::Drawn;
    }
    prevX_ = px;
    prevY_ = py;
  }

 private:
  void Emit(double x, double y, int pen) {
    sink_.Plot(x, y, pen, style_);
    if (output_) sink_.Write(x, y, pen);
  }

  // The boundary point between an outside point P and an inside point Q,
  // interpolating the radius linearly along the segment.
  void Clip(double px, double py, double qx, double qy, double& bx, double& by) const {
    const double p = std::hypot(px, py), q = std::hypot(qx, qy);
    if (p == q) {
      bx = qx;
      by = qy;
      return;
    }
    const double f = (radius_ - q) / (p - q);
    bx = qx + (px - qx) * f;
    by = qy + (py - qy) * f;
  }

  bool azimuthal_;
  double radius_;
  const GraticuleProjector& project_;
  GraticuleSink& sink_;
  int style_;
  bool output_;
  bool first_ = true, broken_ = false, inside_ = false;
  LastEvent last_ = LastEvent::Start;
  double prevX_ = 0, prevY_ = 0;
};

}  // namespace

Subdivision GraticuleSubdivision(const MapDesign& d, const MapProjection& projection) {
  Subdivision s = projection.Known() ? projection.GraticuleSteps(d) : Subdivision{};
  s.Lat = std::max(s.Lat, 1);
  s.Lon = std::max(s.Lon, 1);
  return s;
}

std::vector<GraticulePass> GraticulePasses(const MapDesign& d, const MapProjection& projection) {
  const Subdivision s = GraticuleSubdivision(d, projection);
  const double lsp = d.LatSpacing, osp = d.LonSpacing;
  const GraticulePass outline{d.North - d.South, lsp / s.Lat, osp / s.Lon, d.EastRel, 1, 0};
  switch (d.GraticuleType) {
    case 1: {
      GraticulePass a = outline, b{lsp, lsp, osp, osp, 2, 1};
      a.GridFile = 2;
      return {a, b};
    }
    case 2: {
      GraticulePass a = outline;
      a.GridFile = 1;
      return {a};
    }
    case 3:
      return {{lsp, lsp / s.Lat, osp / s.Lon, osp, 1, 1}};
    case 4:
      return {{lsp, lsp, osp, osp, 2, 1}};
    default:
      return {};
  }
}

CapWindow ParallelCapWindow(const MapDesign& d, const MapProjection& projection, double phi) {
  const double r = RangeDegrees(d), phi0 = d.CenterLat, h = d.CentralMeridianRel;
  double dist;
  if (std::fabs(phi) != 90 && ((phi0 + r > 90 && phi >= 180 - (phi0 + r)) ||
                               (phi0 - r < -90 && phi <= -180 - (phi0 - r)))) {
    dist = 180;
  } else {
    const double num = CosRange(d, projection) - std::sin(phi0 * DEG) * std::sin(phi * DEG);
    const double den = std::cos(phi0 * DEG) * std::cos(phi * DEG);
    double c = num / den;
    if (std::isnan(c)) c = 1;
    dist = std::acos(std::clamp(c, -1.0, 1.0)) / DEG;
  }
  return {h - dist, h + dist};
}

CapWindow MeridianCapWindow(const MapDesign& d, const MapProjection& projection, double t) {
  const double r = RangeDegrees(d) * DEG, phi0 = d.CenterLat * DEG;
  const double theta = t - d.CentralMeridianRel;
  const double cosR = CosRange(d, projection), sinR = std::sin(r);
  const double cosP = std::cos(phi0), sinP = std::sin(phi0);
  const double tanT = std::tan(theta * DEG);
  const double a = sinR != 0 ? cosP * tanT * cosR / sinR : 0;
  const double b = -sinP * tanT;
  const double qa = 1 + b * b;
  const double disc = std::max(0.0, 4 * a * a - 4 * qa * (a * a - b * b));
  double y[2] = {(2 * a + std::sqrt(disc)) / (2 * qa), (2 * a - std::sqrt(disc)) / (2 * qa)};
  double x[2];
  double lat[2];
  for (int i = 0; i < 2; ++i) {
    if (!std::isfinite(y[i])) y[i] = 0;
    if (std::fabs(y[i]) >= 1) {
      y[i] = y[i] > 0 ? 1 : -1;
      x[i] = 0;
    } else {
      x[i] = std::sqrt(1 - y[i] * y[i]);
    }
  }
  if (theta == 0) x[1] = -x[1];
  for (int i = 0; i < 2; ++i) {
    const double den = cosP * cosR - x[i] * sinP * sinR;
    const double offset = den == 0 ? 90 : std::atan(y[i] * sinR / den) / DEG;
    if (std::fabs(offset - theta) > 0.0001) x[i] = -x[i];
    const double s = std::clamp(cosR * sinP + x[i] * sinR * cosP, -1.0, 1.0);
    const double root = std::sqrt(1 - s * s);
    lat[i] = root == 0 ? 90 : std::atan(s / root) / DEG;
  }
  CapWindow w{std::min(lat[0], lat[1]), std::max(lat[0], lat[1])};
  const double rDeg = RangeDegrees(d);
  if (d.CenterLat + rDeg >= 90) w.High = 90;
  if (d.CenterLat - rDeg <= -90) w.Low = -90;
  return w;
}

namespace {

// Where the lines of a pass may go: latitudes South..North and relative
// longitudes West..East. On a cap about an oblique centre each line gets a
// window of its own, the meridians within MaxLonDistance of the centre.
struct PassWindow {
  double South = 0, North = 0, West = 0, East = 0, MaxLonDistance = 180;
  bool Cap = false;
};

PassWindow WindowOf(const MapDesign& d, const MapProjection& projection) {
  const double n = d.North, s = d.South, e = d.EastRel, h = d.CentralMeridianRel;
  const double r = RangeDegrees(d), phi0 = d.CenterLat;
  double sb = s, nb = n, w0 = 0, e0 = e, dmax = 180;
  bool cap = false;
  if (projection.Azimuthal() && d.RangeSec != 648000) {
    if (phi0 == 90) {
      sb = n - r;
    } else if (phi0 == -90) {
      nb = s + r;
    } else if (phi0 == 0 && r <= 90) {
      nb = r, sb = -r, w0 = h - r, e0 = h + r;
    } else {
      cap = true;
      nb = phi0 + r, sb = phi0 - r;
      if (phi0 + r < 90 && phi0 - r > -90)
        dmax = std::asin(std::clamp(std::sin(r * DEG) / std::cos(phi0 * DEG), -1.0, 1.0)) / DEG;
    }
  }
  return {sb, nb, w0, e0, dmax, cap};
}

// The map circle, the boundary of an azimuthal map (w0: the west end of the
// pass's window). True when it is all the pass draws: the outline pass of
// graticule types 1 and 2.
bool DrawMapCircle(const MapDesign& d, const MapProjection& p, const GraticulePass& pass, double w0,
                   GraticuleSink& sink, bool output) {
  const double phi0 = d.CenterLat;
  const bool equatorialHemisphere = p.ShowsHemisphere() && d.RangeSec == 324000 && phi0 == 0 && d.LonSpacingSec > 0 &&
                                    nint(w0 * 3600) % d.LonSpacingSec == 0;
  const bool polarCapOnParallel =
      std::fabs(phi0) == 90 && d.LatSpacingSec > 0 && d.RangeSec % d.LatSpacingSec == 0 && !p.HorizonRange();
  if (d.GraticuleType == 3 && (equatorialHemisphere || polarCapOnParallel)) return false;
  for (int i = 0; i <= 120; ++i) {
    const double a = i * 3 * DEG;
    const double x = d.XMax * std::cos(a), y = d.XMax * std::sin(a);
    const int pen = i == 0 ? kPenMove : kPenDraw;
    sink.Plot(x, y, pen, pass.PlotStyle);
    if (output) sink.Write(x, y, pen);
  }
  if (pass.PlotStyle == kStyleLine && (d.GraticuleType == 1 || d.GraticuleType == 2)) return true;
  if (output) sink.EndOutputLine();
  return false;
}

GraticuleResult DrawParallels(const MapDesign& d, const MapProjection& projection, const GraticulePass& pass,
                              const PassWindow& window, LinePlotter& line, GraticuleSink& sink, bool output) {
  const double n = d.North, s = d.South, e = d.EastRel;
  const double sb = window.South, nb = window.North;
  double w0 = window.West, e0 = window.East;
  const int nP = pass.ParallelSpacing > 0 ? Count((n - s) / pass.ParallelSpacing) : 0;
  const int nS = pass.ParallelStep > 0 ? Count(e / pass.ParallelStep) : 0;
  for (int i = 0; i <= nP; ++i) {
    const double lat = std::min(s + i * pass.ParallelSpacing, n);
    if (sb <= lat && lat <= nb) {
      if (window.Cap) {
        CapWindow w = ParallelCapWindow(d, projection, lat);
        w0 = w.Low, e0 = w.High;
      }
      for (int j = 0; j <= nS; ++j) {
        const double lon = std::min(j * pass.ParallelStep, e);
        if (w0 <= lon && lon <= e0) line.Point(lat, lon);
      }
      if (output) sink.EndOutputLine();
    }
    line.Reset();
    if (sink.Failed()) return GraticuleResult::DiskError;
    if (sink.EscPressed()) return GraticuleResult::Escaped;
  }
  return GraticuleResult::Completed;
}

GraticuleResult DrawMeridians(const MapDesign& d, const MapProjection& projection, const GraticulePass& pass,
                              const PassWindow& window, LinePlotter& line, GraticuleSink& sink, bool output) {
  const double n = d.North, s = d.South, e = d.EastRel, h = d.CentralMeridianRel;
  double sb = window.South, nb = window.North, w0 = window.West, e0 = window.East;
  if (window.Cap) w0 = h - window.MaxLonDistance, e0 = h + window.MaxLonDistance;
  const int nM = pass.MeridianSpacing > 0 ? Count(e / pass.MeridianSpacing) : 0;
  const int nT = pass.MeridianStep > 0 ? Count((n - s) / pass.MeridianStep) : 0;
  for (int k = 0; k <= nM; ++k) {
    const double lon = std::min(k * pass.MeridianSpacing, e);
    if (w0 <= lon && lon <= e0) {
      if (window.Cap) {
        CapWindow w = MeridianCapWindow(d, projection, lon);
        sb = w.Low, nb = w.High;
      }
      for (int m = 0; m <= nT; ++m) {
        const double lat = std::min(s + m * pass.MeridianStep, n);
        if (sb <= lat && lat <= nb) line.Point(lat, lon);
      }
      if (output) sink.EndOutputLine();
    }
    line.Reset();
    if (sink.Failed()) return GraticuleResult::DiskError;
    if (sink.EscPressed()) return GraticuleResult::Escaped;
  }
  return GraticuleResult::Completed;
}

}  // namespace

GraticuleResult DrawGraticule(const MapDesign& d, const MapProjection& projection, const GraticuleProjector& project,
                              GraticuleSink& sink) {
  const bool azimuthal = projection.Azimuthal();
  const PassWindow window = WindowOf(d, projection);
  for (const GraticulePass& pass : GraticulePasses(d, projection)) {
    const bool output = sink.OpenPassOutput(pass);
    if (sink.Failed()) return GraticuleResult::DiskError;
    LinePlotter line(d, projection, project, sink, pass.PlotStyle, output);
    const bool circleOnly = azimuthal && (pass.PlotStyle == kStyleLine || d.GraticuleType == 4) &&
                            DrawMapCircle(d, projection, pass, window.West, sink, output);
    if (!circleOnly) {
      if (GraticuleResult r = DrawParallels(d, projection, pass, window, line, sink, output);
          r != GraticuleResult::Completed)
        return r;
      if (GraticuleResult r = DrawMeridians(d, projection, pass, window, line, sink, output);
          r != GraticuleResult::Completed)
        return r;
    }
    if (output) sink.ClosePassOutput();
    if (sink.Failed()) return GraticuleResult::DiskError;
    if (pass.PlotStyle == kStyleLine) sink.AfterLinePass();
  }
  return GraticuleResult::Completed;
}

}  // namespace klux
