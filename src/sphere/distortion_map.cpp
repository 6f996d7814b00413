// The distortion sampled on a mesh of the view, its colour scale, and its isolines by marching squares.
#include "sphere/distortion_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>

namespace klux {
namespace {

constexpr double Pi = std::numbers::pi;

MapRgb Mix(MapRgb a, MapRgb b, double t) {
  auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (double(y) - x) * t)); };
  return {channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B)};
}

// Along the stops, t from 0 to 1.
MapRgb Ramp(std::initializer_list<MapRgb> stops, double t) {
  const std::vector<MapRgb> s(stops);
  t = std::clamp(t, 0.0, 1.0) * double(s.size() - 1);
  const size_t i = std::min(size_t(t), s.size() - 2);
  return Mix(s[i], s[i + 1], t - double(i));
}

// The smallest of the round steps that covers `span` in at most `most`
// steps.
double RoundStep(double span, int most, std::initializer_list<double> mantissas) {
  if (!(span > 0) || !std::isfinite(span)) return *mantissas.begin();
  for (double decade = std::pow(10.0, std::floor(std::log10(span / most)) - 1);; decade *= 10)
    for (double m : mantissas)
      if (span / (m * decade) <= most) return m * decade;
}

// The value below which the share q of the finite values lies.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const size_t k = std::min(values.size() - 1, size_t(q * double(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(k), values.end());
  return values[k];
}

}  // namespace

std::optional<DistortionMeasure> DistortionMeasureOf(std::string_view word) {
  if (word == "area") return DistortionMeasure::Area;
  if (word == "angle") return DistortionMeasure::Angle;
  if (word == "scale") return DistortionMeasure::Scale;
  return std::nullopt;
}

double MeasureValue(const Distortion& d, DistortionMeasure measure) {
  switch (measure) {
    case DistortionMeasure::Area: return std::log2(d.Area);
    case DistortionMeasure::Angle: return d.AngleDegrees;
    case DistortionMeasure::Scale: return d.A;
  }
  return NAN;
}

int DistortionScale::IndexOf(double value) const {
  if (std::isnan(value)) return Lowest;
  const double i = std::round((value - Base) / ShadeStep());
  return int(std::clamp(i, double(Lowest), double(Highest)));
}

MapRgb DistortionScale::ColorOf(int index) const {
  if (Measure == DistortionMeasure::Area) {
    // Blue where areas shrink, red where they grow, a pale grey at true
    // area, each side to its own end.
    const MapRgb shrink{33, 102, 172}, neutral{247, 247, 247}, grow{178, 24, 43};
    const int reach = std::max({-Lowest, Highest, 1});
    return index < 0 ? Mix(neutral, shrink, double(-index) / reach) : Mix(neutral, grow, double(index) / reach);
  }
  const double t = Highest > Lowest ? double(index - Lowest) / double(Highest - Lowest) : 0.0;
  if (Measure == DistortionMeasure::Angle) return Ramp({{255, 255, 204}, {253, 141, 60}, {128, 0, 38}}, t);
  return Ramp({{255, 255, 217}, {65, 182, 196}, {8, 29, 88}}, t);
}

std::vector<double> DistortionScale::Levels() const {
  std::vector<double> out;
  for (int i = Lowest; i <= Highest; ++i)
    if (i % Shades == 0) out.push_back(ValueOf(i));
  return out;
}

std::string DistortionScale::Label(double level) const {
  char text[32];
  const double shown = Measure == DistortionMeasure::Area ? std::exp2(level) : level;
  std::snprintf(text, sizeof text, "%.3g", std::fabs(shown) < 1e-12 ? 0.0 : shown);
  return text;
}

std::string_view DistortionScale::Title() const {
  switch (Measure) {
    case DistortionMeasure::Area: return "Areal scale";
    case DistortionMeasure::Angle: return "Maximum angular distortion, degrees";
    case DistortionMeasure::Scale: return "Larger principal scale";
  }
  return "";
}

DistortionField SampleDistortion(const SphereStage& stage, DistortionMeasure measure, int columns, int rows) {
  DistortionField f;
  f.Measure = measure;
  f.Columns = std::max(columns, 1);
  f.Rows = std::max(rows, 1);
  const size_t count = size_t(f.Columns + 1) * size_t(f.Rows + 1);
  f.Nodes.resize(count);
  f.Values.assign(count, NAN);
  f.Placed.assign(count, false);
  const ClipRegion& region = stage.Region();
  const bool circle = region.Kind == ClipRegion::Shape::Circle;
  const CentredFrame frame(region.Centre);
  for (int row = 0; row <= f.Rows; ++row) {
    for (int column = 0; column <= f.Columns; ++column) {
      LonLat p;
      const double u = double(column) / f.Columns, v = double(row) / f.Rows;
      if (circle) p = frame.At(region.Radius * v, 2 * Pi * u);
      else p = {region.West + (region.East - region.West) * u, region.South + (region.North - region.South) * v};
      const size_t at = f.At(column, row);
      if (!stage.ProjectView(p, f.Nodes[at])) continue;
      f.Placed[at] = true;
      if (const std::optional<Distortion> d = DistortionAt(stage, p)) f.Values[at] = MeasureValue(*d, measure);
    }
  }
  return f;
}

DistortionScale ChooseDistortionScale(const DistortionField& field) {
  std::vector<double> values;
  values.reserve(field.Values.size());
  for (double v : field.Values)
    if (std::isfinite(v)) values.push_back(v);
  DistortionScale s;
  s.Measure = field.Measure;
  switch (field.Measure) {
    case DistortionMeasure::Area: {
      // About true area, each side as far as the values go: a map that
      // only enlarges has no shades of shrinking.
      const double low = std::min(Quantile(values, 0.01), 0.0), high = std::max(Quantile(values, 0.99), 0.0);
      s.Step = RoundStep(high - low, 8, {1, 2, 5});
      s.Lowest = std::min(0, int(std::floor(low / s.Step + 1e-9))) * s.Shades;
      s.Highest = std::max(0, int(std::ceil(high / s.Step - 1e-9))) * s.Shades;
      if (s.Lowest == s.Highest) s.Lowest = -s.Shades, s.Highest = s.Shades;
      break;
    }
    case DistortionMeasure::Angle: {
      const double top = Quantile(values, 0.99);
      s.Step = RoundStep(top, 8, {1, 2, 5});
      s.Lowest = 0;
      s.Highest = std::max(1, int(std::ceil(top / s.Step - 1e-9))) * s.Shades;
      break;
    }
    case DistortionMeasure::Scale: {
      const double low = Quantile(values, 0.01), high = Quantile(values, 0.99);
      s.Step = RoundStep(high - low, 8, {1, 2, 2.5, 5});
      s.Base = std::floor(low / s.Step + 1e-9) * s.Step;
      s.Lowest = 0;
      s.Highest = std::max(1, int(std::ceil((high - s.Base) / s.Step - 1e-9))) * s.Shades;
      break;
    }
  }
  return s;
}

DistortionScale DistortionScaleFor(const SphereStage& stage, DistortionMeasure measure) {
  return ChooseDistortionScale(SampleDistortion(stage, measure, 240, 120));
}

double CellValue(const DistortionField& f, int column, int row) {
  double sum = 0;
  int n = 0;
  for (const size_t at : {f.At(column, row), f.At(column + 1, row), f.At(column + 1, row + 1), f.At(column, row + 1)})
    if (std::isfinite(f.Values[at])) sum += f.Values[at], ++n;
  return n ? sum / n : NAN;
}

bool CellPlaced(const DistortionField& f, int column, int row) {
  return f.Placed[f.At(column, row)] && f.Placed[f.At(column + 1, row)] && f.Placed[f.At(column + 1, row + 1)] &&
         f.Placed[f.At(column, row + 1)];
}

std::vector<PlanePath> Isolines(const DistortionField& f, double level) {
  // A value at the level counts as below it, and a field that lies on the
  // level everywhere (an equal-area map's true area) has no isoline.
  const double above = level + 1e-9 * std::max(1.0, std::fabs(level));
  // The mesh's edges by number: the edge east of a node 2n, north of it
  // 2n + 1.
  auto eastEdge = [&](int c, int r) { return int64_t(f.At(c, r)) * 2; };
  auto northEdge = [&](int c, int r) { return int64_t(f.At(c, r)) * 2 + 1; };
  auto crossing = [&](size_t a, size_t b) {
    const double t = (above - f.Values[a]) / (f.Values[b] - f.Values[a]);
    return PlaneXY{f.Nodes[a].X + t * (f.Nodes[b].X - f.Nodes[a].X), f.Nodes[a].Y + t * (f.Nodes[b].Y - f.Nodes[a].Y)};
  };
  struct Segment {
    int64_t From, To;
    PlaneXY A, B;
  };
  std::vector<Segment> segments;
  for (int r = 0; r < f.Rows; ++r) {
    for (int c = 0; c < f.Columns; ++c) {
      if (!CellPlaced(f, c, r)) continue;
      // Corners counter-clockwise from the south-west, edges after each.
      const std::array<size_t, 4> node = {f.At(c, r), f.At(c + 1, r), f.At(c + 1, r + 1), f.At(c, r + 1)};
      const std::array<int64_t, 4> edge = {eastEdge(c, r), northEdge(c + 1, r), eastEdge(c, r + 1), northEdge(c, r)};
      int mask = 0;
      bool complete = true;
      for (int k = 0; k < 4; ++k) {
        const double v = f.Values[node[size_t(k)]];
        complete = complete && std::isfinite(v);
        if (v > above) mask |= 1 << k;
      }
      if (!complete || mask == 0 || mask == 15) continue;
      std::vector<int> cut;  // the edges the level crosses, in order round the cell
      for (int k = 0; k < 4; ++k)
        if (((mask >> k) & 1) != ((mask >> ((k + 1) % 4)) & 1)) cut.push_back(k);
      auto point = [&](int k) { return crossing(node[size_t(k)], node[size_t((k + 1) % 4)]); };
      if (cut.size() == 2) {
        segments.push_back({edge[size_t(cut[0])], edge[size_t(cut[1])], point(cut[0]), point(cut[1])});
        continue;
      }
      // A saddle: the mean of the corners says whether the corners 0 and 2
      // meet through the middle, cutting off corners 1 and 3 (edges 0 and
      // 1, 2 and 3), or are cut off themselves (edges 3 and 0, 1 and 2).
      const double mean = (f.Values[node[0]] + f.Values[node[1]] + f.Values[node[2]] + f.Values[node[3]]) / 4;
      const bool meet = (mean > above) == bool(mask & 1);
      const std::array<std::array<int, 2>, 2> pairs = meet ? std::array<std::array<int, 2>, 2>{{{0, 1}, {2, 3}}}
                                                           : std::array<std::array<int, 2>, 2>{{{3, 0}, {1, 2}}};
      for (const auto& [k0, k1] : pairs) segments.push_back({edge[size_t(k0)], edge[size_t(k1)], point(k0), point(k1)});
    }
  }
  // Segments that share an edge are joined into lines.
  std::unordered_map<int64_t, std::array<int, 2>> byEdge;
  byEdge.reserve(segments.size() * 2);
  for (int i = 0; i < int(segments.size()); ++i) {
    for (const int64_t e : {segments[size_t(i)].From, segments[size_t(i)].To}) {
      auto [it, fresh] = byEdge.try_emplace(e, std::array<int, 2>{-1, -1});
      (it->second[0] < 0 ? it->second[0] : it->second[1]) = i;
    }
  }
  std::vector<bool> used(segments.size(), false);
  auto other = [&](int64_t e, int from) {
    const std::array<int, 2>& s = byEdge[e];
    return s[0] == from ? s[1] : s[0];
  };
  std::vector<PlanePath> lines;
  // Lines that end (at the mesh's edge) are walked from an end first, then
  // the closed ones.
  for (int pass = 0; pass < 2; ++pass) {
    for (int start = 0; start < int(segments.size()); ++start) {
      if (used[size_t(start)]) continue;
      const Segment& s0 = segments[size_t(start)];
      int64_t freeEnd = 0;
      bool endsHere = false;
      for (const int64_t e : {s0.From, s0.To})
        if (other(e, start) < 0) endsHere = true, freeEnd = e;
      if (pass == 0 && !endsHere) continue;
      PlanePath line;
      int64_t at = pass == 0 ? freeEnd : s0.From;
      line.push_back(at == s0.From ? s0.A : s0.B);
      for (int i = start; i >= 0 && !used[size_t(i)];) {
        used[size_t(i)] = true;
        const Segment& s = segments[size_t(i)];
        const bool forward = s.From == at;
        line.push_back(forward ? s.B : s.A);
        at = forward ? s.To : s.From;
        i = other(at, i);
      }
      if (line.size() >= 2) lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace klux
