// The four plain point formats (BIN, MPS, MP1, PRN): their layouts and readers.
#pragma once
#include <cstdint>
#include <span>

#include "mapdata/boundary_point_sink.h"
#include "mapdata/byte_source.h"

namespace klux {

// The four plain point formats. None carries feature codes; each counts one
// record per point and calls KeepReading at every 100th. Each reads its
// source a block at a time; an item of a text format longer than 65536
// characters is read from its first 65536.

// BIN: records of three little-endian 16-bit words: a pen code (0 ends the
// data, 21324 starts a line, anything else continues it), the longitude and
// the latitude in hundredths of a degree. A record cut short by the end of
// the data is dropped (Truncated).
inline constexpr int16_t kBinLineStart = 21324;
BoundaryReadResult ReadBinPointsFrom(ByteSource& data, BoundaryPointSink& sink);
BoundaryReadResult ReadBinPoints(std::span<const uint8_t> data, BoundaryPointSink& sink);

// MPS: records of two little-endian single-precision numbers, latitude and
// longitude in degrees, and a tail of bytes up to and including a line feed;
// a tail byte of 1 makes the next record start a line. The first record
// starts one. A value that is no number lies outside every window. A record
// is whole once its two numbers are read: a last tail without its line feed
// is accepted; numbers cut short are dropped (Truncated).
BoundaryReadResult ReadMpsPointsFrom(ByteSource& data, BoundaryPointSink& sink);
BoundaryReadResult ReadMpsPoints(std::span<const uint8_t> data, BoundaryPointSink& sink);

// MP1 (text): one item per line, and a comma ends an item too. An item that
// begins with "-" or a digit is a point, "latitude longitude" in degrees;
// any other item (an empty line, a word) makes the next point start a line.
// The first point starts one. Lines may end in CR LF, LF or CR; a Ctrl-Z ends
// the text; tabs count as blanks.
//
// A point item without a blank between its two numbers, which would be read
// as latitude 0, is not taken for a point: it breaks the line like any other
// item that is no point. Blanks after the longitude are ignored.
BoundaryReadResult ReadMp1PointsFrom(ByteSource& text, BoundaryPointSink& sink);
BoundaryReadResult ReadMp1Points(std::span<const uint8_t> text, BoundaryPointSink& sink);

// PRN and every extension no other reader claims (text): records of three
// items, pen, latitude and longitude in degrees, separated by commas,
// blanks or line ends; a pen other than 0 starts a line. Reading ends when
// nothing but blanks and line ends follows a record. A record that the end
// of the text cuts short, or no record at all, ends with PastEnd (the
// program's error 62) and is not delivered.
BoundaryReadResult ReadPenPointTextFrom(ByteSource& text, BoundaryPointSink& sink);
BoundaryReadResult ReadPenPointText(std::span<const uint8_t> text, BoundaryPointSink& sink);

}  // namespace klux
