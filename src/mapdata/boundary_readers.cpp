// The list of reader records and the lookup of a file name's reader.
#include "mapdata/boundary_readers.h"

#include "platform/ascii.h"

namespace klux {
namespace {

#define KLUX_READER_ENTRY(record) &record,
constexpr const BoundaryReaderRecord* kReaders[] = {KLUX_BOUNDARY_READERS(KLUX_READER_ENTRY)};
#undef KLUX_READER_ENTRY

// True when a record names the last three characters of the name as its
// own: such a name never goes to a library's list.
bool NamedByARecord(const std::string& lastThree) {
  for (const BoundaryReaderRecord* r : kReaders) {
    if (r->DialogExtension == lastThree) return true;
    for (std::string_view e : r->Extensions)
      if (e == lastThree) return true;
  }
  return false;
}

// The extension of a DOS name after its last dot, in capitals; "" for none.
std::string DosExtension(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || fileName.find_first_of("\\:", dot) != std::string_view::npos) return {};
  return AsciiUpper(fileName.substr(dot + 1));
}

}  // namespace

bool BoundaryReaderRecord::Takes(std::string_view fileName) const {
  const std::string ext = UpperLastThree(fileName);
  if (ext.empty()) return false;
  for (std::string_view e : Extensions)
    if (e == ext) return true;
  if (!LibraryExtensions || NamedByARecord(ext)) return false;
  const std::string dosExt = DosExtension(fileName);
  if (dosExt.empty() || dosExt.size() > 3) return false;
  for (const std::string& e : LibraryExtensions())
    if (e.compare(0, 3, dosExt) == 0) return true;
  return false;
}

std::span<const BoundaryReaderRecord* const> BoundaryReaders() { return kReaders; }

const BoundaryReaderRecord& ReaderFor(std::string_view fileName) {
  for (const BoundaryReaderRecord* r : kReaders)
    if (r->Takes(fileName)) return *r;
  return *kReaders[std::size(kReaders) - 1];
}

bool HasReaderExtension(std::string_view fileName) {
  const std::string ext = UpperLastThree(fileName);
  if (ext.empty()) return false;
  for (const BoundaryReaderRecord* r : kReaders)
    if (r->Takes(fileName) || r->DialogExtension == ext) return true;
  return false;
}

bool HasReaderHostExtension(std::string_view hostName) {
  const size_t dot = hostName.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string ext = AsciiUpper(hostName.substr(dot + 1));
  for (const BoundaryReaderRecord* r : kReaders) {
    for (std::string_view e : r->HostExtensions)
      if (!e.empty() && e == ext) return true;
    if (r->LibraryExtensions && !NamedByARecord(UpperLastThree(hostName)))
      for (const std::string& e : r->LibraryExtensions())
        if (e == ext) return true;
  }
  return false;
}

}  // namespace klux
