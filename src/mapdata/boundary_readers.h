#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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

  // True when the record names this extension (any case).
  bool Takes(std::string_view fileName) const;
};

// Every reader, the one that takes every other name last.
std::span<const BoundaryReaderRecord* const> BoundaryReaders();

// The reader of a file name, by its last three characters.
const BoundaryReaderRecord& ReaderFor(std::string_view fileName);

// The records of the readers, each defined beside its reader.
extern const BoundaryReaderRecord kClassCodedReader;
extern const BoundaryReaderRecord kPackedSegmentReader;
extern const BoundaryReaderRecord kFixedRecordReader;
extern const BoundaryReaderRecord kBinPointReader;
extern const BoundaryReaderRecord kMpsPointReader;
extern const BoundaryReaderRecord kMp1PointReader;
extern const BoundaryReaderRecord kGisReader;
extern const BoundaryReaderRecord kPenPointTextReader;

}  // namespace klux
