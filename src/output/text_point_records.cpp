// The "##.######" lines of a point and of a line break.
#include "output/text_point_records.h"

#include "model/number_format.h"

namespace klux {

std::string PointTextRecord(double xRel, double yRel) {
  return FormatNumberUncut(xRel, "##.###### ") + FormatNumberUncut(yRel, "##.######") + "\r\n";
}

std::string PointTextRecord(const MapDesign& d, double projX, double projY) {
  return PointTextRecord((projX - d.XMin) * d.MapScale, (projY - d.YMin) * d.MapScale);
}

std::string BreakTextRecord() { return PointTextRecord(5.0, 5.0); }

}  // namespace klux
