/*
 * Picks a boundary file's reader from its name, and tells which readers open their file as text.
 * The kind checks run in a fixed order, so an earlier one wins a name that two would claim; only a
 * name none claims is judged by its last three characters, upper-cased.
 */
#include "mapdata/reader_choice.h"

#include "mapdata/class_coded_reader.h"
#include "mapdata/fixed_record_reader.h"
#include "mapdata/gis_file_reader.h"
#include "mapdata/packed_segment_reader.h"

namespace klux {

BoundaryReader BoundaryReaderFor(std::string_view fileName) {
  if (ClassCodedKindOf(fileName)) return BoundaryReader::ClassCoded;
  if (PackedKindOf(fileName)) return BoundaryReader::PackedSegments;
  if (FixedRecordKindOf(fileName)) return BoundaryReader::FixedRecords;
  if (IsGisFileName(fileName)) return BoundaryReader::Gis;
  // A name under three characters is compared whole: "b" becomes "B", matches no extension, and
  // goes to PenPointText.
  std::string_view tail = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName;
  char ext[3] = {};
  for (size_t i = 0; i < tail.size(); ++i) ext[i] = tail[i] >= 'a' && tail[i] <= 'z' ? char(tail[i] - 'a' + 'A') : tail[i];
  const std::string_view e(ext, tail.size());
  if (e == "BIN") return BoundaryReader::BinPoints;
  if (e == "MPS") return BoundaryReader::MpsPoints;
  if (e == "MP1") return BoundaryReader::Mp1Points;
  return BoundaryReader::PenPointText;
}

bool OpensAsText(BoundaryReader reader) {
  switch (reader) {
    case BoundaryReader::FixedRecords:
    case BoundaryReader::Mp1Points:
    case BoundaryReader::PenPointText: return true;
    default: return false;
  }
}

}  // namespace klux
