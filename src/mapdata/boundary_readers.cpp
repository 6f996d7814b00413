#include "mapdata/boundary_readers.h"

#include "platform/ascii.h"

namespace klux {
namespace {

// A new format is one reader file with its record, and one line here.
constexpr const BoundaryReaderRecord* kReaders[] = {
    &kClassCodedReader,
    &kPackedSegmentReader,
    &kFixedRecordReader,
    &kBinPointReader,
    &kMpsPointReader,
    &kMp1PointReader,
    &kGisReader,
    &kPenPointTextReader,  // every other name
};

}  // namespace

bool BoundaryReaderRecord::Takes(std::string_view fileName) const {
  if (fileName.size() < 3) return false;
  const std::string_view tail = fileName.substr(fileName.size() - 3);
  const char ext[3] = {AsciiUpper(tail[0]), AsciiUpper(tail[1]), AsciiUpper(tail[2])};
  for (std::string_view e : Extensions)
    if (e == std::string_view(ext, 3)) return true;
  return false;
}

std::span<const BoundaryReaderRecord* const> BoundaryReaders() { return kReaders; }

const BoundaryReaderRecord& ReaderFor(std::string_view fileName) {
  for (const BoundaryReaderRecord* r : kReaders)
    if (r->Takes(fileName)) return *r;
  return *kReaders[std::size(kReaders) - 1];
}

}  // namespace klux
