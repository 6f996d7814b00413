// The class-coded boundary files (MAP, ALL, CCI, PNT): their kinds, class masks and reader.
#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

#include "mapdata/boundary_point_sink.h"
#include "mapdata/byte_source.h"

namespace klux {

// Bit of each feature class 1..8 in a slot's MwdbMask (bit c for class c);
// entry 0 is unused.
inline constexpr std::array<int16_t, 9> ClassMaskTable = {0, 2, 4, 8, 16, 32, 64, 128, 256};
// Every class selected.
inline constexpr int16_t AllClassesMask = 510;

// The mask bit of a feature class; 0 for a number that is no class.
int16_t ClassBit(int featureClass);

// The four kinds of class-coded files, told apart by their extension.
enum class ClassCodedKind { Map, All, Cci, Pnt };

// The kind of a file name by its last three characters (any case); nothing
// when the name belongs to another reader.
std::optional<ClassCodedKind> ClassCodedKindOf(std::string_view fileName);

// The class selection a file is read with. Point files carry no meaningful
// classes, so they are always drawn whole, whatever the slot had selected.
int16_t ReadingClassMask(ClassCodedKind kind, int16_t slotMask);

// Reads a class-coded boundary file (MAP, ALL, CCI, PNT) and delivers the
// points of the classes selected by classMask, each with its FeatureClass.
// The record counter counts complete records, the end marker not counted;
// KeepReading comes after every 100th record, selected or not, before that
// record's point is delivered. The end is EndMarker, EndOfFile, Truncated or
// Stopped.
//
// Layout: 16-bit little-endian records (code, latitude, longitude) in minutes
// of arc; a code of 1000..8999 starts a line of class code / 1000, a code of
// -999..999 other than 0 continues it, 0 ends the data.
//
// What the layout leaves open is settled so:
// - A code of 9000 or more, or of -1000 or less, still starts a line, of a
//   class that no mask selects: its records are counted but not delivered,
//   up to the next line start of a real class. Keeping its coordinates in
//   the record keeps every later record in step, so one damaged line costs
//   only itself.
// - Points before the first line start belong to no class and are counted
//   only, likewise.
// - Coordinates are passed on as stored, even beyond 90 or 180 degrees; the
//   window test decides what is drawn, and a longitude past 180 degrees is
//   still a true place on the globe.
// - An end of data without the 0 code ends reading normally; a last record
//   cut short is dropped whole.
BoundaryReadResult ReadClassCoded(ByteSource& source, int16_t classMask, BoundaryPointSink& sink);
BoundaryReadResult ReadClassCoded(std::span<const uint8_t> data, int16_t classMask, BoundaryPointSink& sink);
// The same from a binary stream, starting at its position. The stream is read
// in blocks, so afterwards it may stand beyond the end of the data.
BoundaryReadResult ReadClassCoded(std::istream& in, int16_t classMask, BoundaryPointSink& sink);

}  // namespace klux
