// What a boundary reader is to the program: the record each format fills in (extensions, input,
// feature list, read function), so adding a format adds a record and a list line.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mapdata/boundary_point_sink.h"
#include "mapdata/byte_source.h"
#include "mapdata/point_handler.h"
#include "model/map_design.h"

namespace klux {

// What a reader reads from.
enum class ReaderInput {
  Stream,  // the file's bytes a block at a time, with a read position to move
  Path,    // the host path of the file (for libraries that open files themselves)
};

// What a name that opens no file means for a reader.
enum class MissingFile {
  Error,     // a file error, reported (the text formats)
  NoPoints,  // a file that is not there gives no points; other errors are reported
  PassOver,  // a name that names no readable file is passed over without a word
};

// A feature list of codes (mapdata/feature_rows.h).
struct FeatureListRecord;

// What a reader is given besides its input: the slot (its name and feature
// selections) and the map window.
struct ReaderContext {
  InputFileSlot& Slot;
  const MapWindow& Window;
};

// One boundary file format: the names it takes, the input it needs, and its
// reading into the one point sink. Exactly one of the read functions is set,
// the one of its input.
struct BoundaryReaderRecord {
  std::string_view Name;
  // The last three characters of the names it takes, in capitals. A record
  // with none takes every name no other record takes.
  std::array<std::string_view, 6> Extensions{};
  ReaderInput Input = ReaderInput::Stream;
  MissingFile Missing = MissingFile::Error;
  BoundaryReadResult (*ReadStream)(ByteSource& in, ReaderContext& context, BoundaryPointSink& sink) = nullptr;
  BoundaryReadResult (*ReadPath)(const std::string& hostPath, ReaderContext& context,
                                 BoundaryPointSink& sink) = nullptr;

  // The record that takes every other name has no Extensions: the input
  // dialog accepts its files by this one.
  std::string_view DialogExtension;
  // The extensions as the host spells them, for the formats whose names are
  // longer than 8.3 (".geojson"), in capitals: a file typed by its long name
  // goes in under its alias.
  std::array<std::string_view, 6> HostExtensions{};
  // For formats whose extensions a library gives at run time (GDAL's): its
  // list, as the host spells them, in capitals. A DOS name is taken when its
  // extension is the first three letters of one of them ("GEO" of
  // "GEOJSON"), and a host name when its extension is one of them. Asked
  // only of names whose last three characters no record names in
  // Extensions or DialogExtension, so the program's own formats never load
  // the library.
  const std::vector<std::string>& (*LibraryExtensions)() = nullptr;
  // The feature list the input dialog opens for a newly named file the
  // record takes, the selection of its slot the reader draws by; nullptr
  // (or a function returning it) for none.
  const FeatureListRecord* (*FeatureListOf)(std::string_view fileName) = nullptr;
  // The input dialog opens the list of the file's layers instead, for a
  // file of more than one (a library's formats).
  bool ListsLayers = false;

  // True when the record names this extension (any case), or its library
  // does.
  bool Takes(std::string_view fileName) const;
};

// Every reader, the one that takes every other name last.
std::span<const BoundaryReaderRecord* const> BoundaryReaders();

// The reader of a file name, by its last three characters.
const BoundaryReaderRecord& ReaderFor(std::string_view fileName);

// True when the last three characters of the name (any case) are one of the
// records' Extensions or DialogExtension: the names the input dialog takes.
bool HasReaderExtension(std::string_view fileName);

// True when the host name's extension, after its last dot (any case), is one
// of the records' HostExtensions or of their libraries'.
bool HasReaderHostExtension(std::string_view hostName);

// The readers, one line each: the record defined beside its reader. A name
// goes to the first whose extensions take it; the last takes every other
// name. A new format is its reader file and its line here.
#define KLUX_BOUNDARY_READERS(X) \
  X(kClassCodedReader)           \
  X(kPackedSegmentReader)        \
  X(kFixedRecordReader)          \
  X(kBinPointReader)             \
  X(kMpsPointReader)             \
  X(kMp1PointReader)             \
  X(kGisReader)                  \
  X(kPenPointTextReader)

#define KLUX_DECLARE_READER(record) extern const BoundaryReaderRecord record;
KLUX_BOUNDARY_READERS(KLUX_DECLARE_READER)
#undef KLUX_DECLARE_READER

}  // namespace klux
