#pragma once
// Distortion maps: one measure of the distortion sampled over the view on a
// mesh of the sphere that fits its clip region, the colour scale it is shown
// in, and its isolines at round values. Plain functions of the stage, apart
// from the drawing, so that tests read the colours back as values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/map_rgb.h"
#include "sphere/distortion.h"

namespace klux {

enum class DistortionMeasure {
  Area,   // log2 of the areal scale, diverging about true area
  Angle,  // the maximum angular distortion, degrees
  Scale,  // the larger of the two principal scales
};

// The measure named by --distortion's word ("area", "angle", "scale").
std::optional<DistortionMeasure> DistortionMeasureOf(std::string_view word);
// The value a point's distortion has in the measure.
double MeasureValue(const Distortion& d, DistortionMeasure measure);

// The colours a measure is shown in: shades in steps of Step / Shades from
// Base, the isolines at Base plus whole Steps. Index i stands for the values
// within half a shade of Base + i * Step / Shades; values beyond the ends
// take the end's shade.
struct DistortionScale {
  DistortionMeasure Measure = DistortionMeasure::Area;
  double Base = 0;
  double Step = 1;
  int Shades = 4;
  int Lowest = -4, Highest = 4;

  double ShadeStep() const { return Step / Shades; }
  int IndexOf(double value) const;
  double ValueOf(int index) const { return Base + index * ShadeStep(); }
  MapRgb ColorOf(int index) const;
  MapRgb ColorOfValue(double value) const { return ColorOf(IndexOf(value)); }
  // The isolines' values, lowest first.
  std::vector<double> Levels() const;
  // A level as its label gives it: the areal scale itself (2 for log2 1),
  // degrees, or the scale.
  std::string Label(double level) const;
  // The colour bar's title.
  std::string_view Title() const;
};

// The view sampled on a mesh of (Columns + 1) x (Rows + 1) nodes: longitude
// by latitude over a box, azimuth by distance from the centre over a circle
// (column 0 and column Columns are then one azimuth). A node without a
// value (a pole drawn as a line) holds NaN; so does a node no formula
// places, whose position then means nothing.
struct DistortionField {
  DistortionMeasure Measure = DistortionMeasure::Area;
  int Columns = 0, Rows = 0;
  std::vector<PlaneXY> Nodes;
  std::vector<double> Values;
  std::vector<bool> Placed;
  size_t At(int column, int row) const { return size_t(row) * size_t(Columns + 1) + size_t(column); }
};
DistortionField SampleDistortion(const SphereStage& stage, DistortionMeasure measure, int columns, int rows);

// The scale for the field's values: round steps that give a handful of
// isolines over the values, the extremes (the outermost hundredth) left to
// the end shades.
DistortionScale ChooseDistortionScale(const DistortionField& field);

// The scale of the view's map: the choice above over a mesh of its own, so
// that every output of the view, at any size, shows the same colours.
DistortionScale DistortionScaleFor(const SphereStage& stage, DistortionMeasure measure);

// A cell's value: the mean of its corners that have one, NaN when none
// has; and whether all four corners are placed.
double CellValue(const DistortionField& field, int column, int row);
bool CellPlaced(const DistortionField& field, int column, int row);

// The isoline of one level, as lines of the map's plane (open, or closed
// with the last point on the first).
std::vector<PlanePath> Isolines(const DistortionField& field, double level);

}  // namespace klux
