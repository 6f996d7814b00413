// The fixed-record text line files (DAT, GRF): their kinds, layout and reader.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "mapdata/boundary_point_sink.h"
#include "mapdata/byte_source.h"
#include "mapdata/point_handler.h"

namespace klux {

// DAT files only mark where lines start; GRF headers also carry a DLG
// attribute code and the length of their line.
enum class FixedRecordKind { Dat, Grf };

// The kind of a file name by its last three characters (any case); nothing
// when the name belongs to another reader.
std::optional<FixedRecordKind> FixedRecordKindOf(std::string_view fileName);

// The size of every record; line ends, where a file has them, are part of it.
inline constexpr size_t kFixedRecordSize = 20;

// Reads a fixed-record text line file (DAT, GRF) from the text's bytes and
// delivers its points.
//
// Layout: records of 20 characters. A record whose 7th character is below
// ':' is a header that starts a line; in GRF files its columns 8-9 and 19-20
// give the minor and major DLG code and 10-15 the number of coordinate
// records that follow. Any other record is a point: degrees, minutes and
// seconds of latitude in columns 1-6 with "S" in 7 for south, of longitude in
// 8-14 with "W" in 15 for west. Numbers are read as far as they go; a blank
// field is 0.
//
// The record counter counts every record, headers too, and a GRF line whose
// feature dlgFeatures does not draw is passed over by moving to record
// counter × 20, after a KeepReading call. A line's first point is the first
// point after its header that lies inside the window (the window decides
// which points are drawn, so the line starts there).
//
// What the layout leaves open is settled so:
// - A Ctrl-Z ends the text where the reading meets it, as it does for every
//   text file on DOS; a line passed over is not read, so one inside it does
//   not count.
// - A last record shorter than 20 characters (a last line without its line
//   end) is read as though blanks filled it out when it holds the 15 columns
//   of a point; a point cut shorter is dropped (Truncated either way).
// - A negative count in a GRF header is malformed: moving backwards would
//   read the same header for ever. Reading stops at that header (Malformed),
//   which the program reports as a bad record number.
BoundaryReadResult ReadFixedRecords(ByteSource& text, FixedRecordKind kind, std::span<const int16_t> dlgFeatures,
                                    const MapWindow& window, BoundaryPointSink& sink);
BoundaryReadResult ReadFixedRecords(std::span<const uint8_t> text, FixedRecordKind kind,
                                    std::span<const int16_t> dlgFeatures, const MapWindow& window,
                                    BoundaryPointSink& sink);

}  // namespace klux
