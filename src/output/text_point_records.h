// The line of one point in the ASCII map and grid files.
#pragma once
#include <string>

#include "model/map_design.h"

namespace klux {

// One line of an ASCII map file or a grid file: the point in the map's own
// normalised measure, x' from 0 to 1 across the map and y' from 0 upward,
// as "##.###### " and "##.######" pictures and a CR LF. A number too wide for
// its picture is written in full after a "%".
std::string PointTextRecord(double xRel, double yRel);

// The record of a projected point: x' = (ProjX - XMin) * MapScale, y' alike.
std::string PointTextRecord(const MapDesign& design, double projX, double projY);

// The record that ends a line: 5 in both fields, a value no map point has.
std::string BreakTextRecord();

}  // namespace klux
