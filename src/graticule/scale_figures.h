// The scale table of the parameter report: where it samples the map and the rows it prints.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "projection/conic_constants.h"
#include "projection/projection_record.h"

namespace klux {

// One place of the map where the report states the scale.
struct SamplePoint {
  double Lat = 0.0;  // degrees
  // Degrees: relative longitude for Hammer and Robinson, geographic for the
  // others (where only the azimuthal formulas and the label read it).
  double Lon = 0.0;
  int Row = 0;  // 1..14
};

// One line of the scale table, as the report prints it.
struct ScaleRow {
  int Row = 0;
  std::string LatLabel;
  std::string LonLabel;
  std::string H;     // 11 characters
  std::string K;     // 11 characters
  std::string Area;  // 15 characters
};

// The two sentences about where the scale is true: entries 1 and 2 ([0] unused).
using ScaleSentences = std::array<std::string, 3>;

struct ScaleTable {
  std::vector<ScaleRow> Rows;  // in row order, at most 14
  ScaleSentences Sentences;
};

// The sample points of the design's projection in row order: a latitude run
// along the central meridian (folded over the pole for azimuthal maps), or
// three groups of four for Hammer and Robinson.
std::vector<SamplePoint> SamplePoints(const MapDesign& design);

// The three ratios at a point; nothing for a code that names no projection.
std::optional<ScaleFactors> ComputeScaleRatios(const MapDesign& design, const SamplePoint& point);

// Where the projection's scale is true, in the report's words.
ScaleSentences ScaleSentencesOf(int16_t projection);

// A ratio as the table shows it: by the picture, or "INFINITE" right-aligned
// to the picture's width.
std::string ScaleText(double ratio, std::string_view picture);

// A row of the table from ratios found elsewhere (PROJ's, for a catalogue
// projection), at a latitude and longitude in degrees.
ScaleRow ScaleRowOf(int row, double lat, double lon, double h, double k, double area);

// Fills `row` for one sample point: labels and the three ratio texts. A code
// that names no projection leaves the row untouched and returns false.
bool ComputeScaleFactors(const MapDesign& design, const SamplePoint& point, ScaleRow& row);

// The whole table: every sample point's row and the sentences.
ScaleTable ComputeScaleTable(const MapDesign& design);

}  // namespace klux
