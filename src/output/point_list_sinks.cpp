// The point lines and break lines of the text point files.
#include "output/point_list_sinks.h"

#include "output/text_point_records.h"

namespace klux {

bool PointListSink::CreateNamed(const std::string& name) {
  // An empty name declines the layer and creates nothing; a name returns true even when Create
  // fails.
  if (name.empty()) return false;
  Create(name);
  return true;
}

std::string PointListRecords::Point(const MapDesign& d, double projX, double projY, int, int16_t) {
  return PointTextRecord(d, projX, projY);
}

std::string PointListRecords::EndLine() { return BreakTextRecord(); }

// A fresh record maker for each point is enough, since it keeps no state; style and symbol size
// play no part.
void PointListSink::Point(MapPoint point) { Write(PointListRecords{}.Point(design_, point.X, point.Y, 1, 0)); }

void PointListSink::EndLine() { Write(PointListRecords{}.EndLine()); }

bool AsciiMapSink::StartFile(const MapLayer& layer) {
  // Only boundary layers of slots 1..kInputSlotCount are taken; names_ is indexed by slot itself,
  // so entry 0 goes unused.
  if (layer.IsGraticule() || layer.Slot < 1 || layer.Slot > kInputSlotCount) return false;
  return CreateNamed(names_[size_t(layer.Slot)]);
}

}  // namespace klux
