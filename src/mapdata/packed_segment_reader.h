// The packed segment files (PKD, PKV, GRV): their kinds, code selection and reader.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "mapdata/boundary_point_sink.h"
#include "mapdata/byte_source.h"
#include "mapdata/point_handler.h"

namespace klux {

// The three kinds of packed segment files, told apart by their extension.
enum class PackedKind { Pkd, Pkv, Grv };

// The kind of a file name by its last three characters (any case); nothing
// when the name belongs to another reader.
std::optional<PackedKind> PackedKindOf(std::string_view fileName);

// Which segment code bytes are drawn, indexed by the code byte.
using PackedCodeSelection = std::array<bool, 256>;

// The code bytes a slot's selection draws from a file: GRV codes go through
// the DLG list and the slot's DlgFeatures; PKD codes through the name
// letter's group of the World Data Bank II list and WdbFeatures; PKV codes
// are World Data Bank II feature numbers themselves. Codes whose feature
// number lies beyond the list are never drawn.
PackedCodeSelection SelectedPackedCodes(PackedKind kind, std::string_view fileName,
                                        std::span<const int16_t> wdbFeatures,
                                        std::span<const int16_t> dlgFeatures);

// Reads a packed segment file (PKD, PKV, GRV) and delivers the points of the
// selected segments that the window may show.
//
// Layout: segments back to back. Each has a code byte, a point count as two
// bytes (high × 100 + low), a box (west, south, east, north), the first
// point in full, and then a longitude and a latitude step (signed bytes of
// arc-seconds) per further point. Longitudes are four signed bytes worth
// 3600 × (2·s1 + s2) + 60·s3 + s4 arc-seconds, latitudes three worth
// 3600·s1 + 60·s2 + s3.
//
// The record counter counts points. A segment passed over for its code or
// its box adds its whole count and always gets a KeepReading call, so Esc is
// seen even while a small window skips most of a world file.
//
// What the layout leaves open is settled so:
// - A segment with a point count of 0 is its 24-byte head alone. It is
//   passed over like a skipped segment (with a KeepReading call), and the
//   segments after it are read.
// - A segment cut short by the end of the data delivers the points that are
//   whole; a segment head cut short delivers nothing (Truncated).
//
// A segment passed over is not read: the read position moves past it.
BoundaryReadResult ReadPackedSegments(ByteSource& source, const MapWindow& window,
                                      const PackedCodeSelection& selected, BoundaryPointSink& sink);
BoundaryReadResult ReadPackedSegments(std::span<const uint8_t> data, const MapWindow& window,
                                      const PackedCodeSelection& selected, BoundaryPointSink& sink);

}  // namespace klux
