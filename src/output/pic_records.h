// The fixed records of a PIC file: its header, a map text and its end.
#pragma once
#include <cstdint>
#include <string>

#include "model/map_design.h"
#include "output/text_page_position.h"

namespace klux {

inline constexpr uint8_t kPicMove = 0xA0;
inline constexpr uint8_t kPicDraw = 0xA2;

// The 18 bytes every PIC file starts with.
std::string PicHeader();

// The record of one map text: font, character size, position, direction,
// the characters and a 00.
std::string PicTextRecord(const MapText& text, const TextPagePosition& pos);

// The end byte 60, and a 00 after it when the file would otherwise end at an
// odd length; `lengthSoFar` is the file's length before it.
std::string PicEnd(int64_t lengthSoFar);

}  // namespace klux
