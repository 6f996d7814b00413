#pragma once
#include <string_view>

namespace klux {

// The reader a boundary file is given, by the last three characters of its
// name.
enum class BoundaryReader {
  ClassCoded,      // MAP, ALL, CCI, PNT
  PackedSegments,  // PKD, PKV, GRV
  FixedRecords,    // DAT, GRF
  BinPoints,       // BIN
  MpsPoints,       // MPS
  Mp1Points,       // MP1
  Gis,             // SHP, GEO, JSO, GPK, KML, GML through GDAL
  PenPointText,    // PRN and every other extension
};

BoundaryReader BoundaryReaderFor(std::string_view fileName);

// Text files must exist and are reported when they do not; byte files that
// are missing simply give no points.
bool OpensAsText(BoundaryReader reader);

}  // namespace klux
