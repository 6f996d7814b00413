// The binary CGM elements a Run's metafile is built from, as plain functions of their values.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/map_design.h"
#include "model/map_rgb.h"
#include "output/text_page_position.h"

namespace klux {

// The metafile's direct colours: the map's RGB components as they are.
using CgmRgb = MapRgb;

// One element in the binary encoding: the two header bytes and the
// parameters, then a pad byte when the parameters are odd in number, so
// every element starts at an even offset.
std::string CgmElement(uint8_t headerHigh, uint8_t headerLow, std::string_view params);

// A long-form element (header length field 31): the header, the 16-bit
// parameter length, the parameters and a pad byte when needed.
std::string CgmLongElement(uint8_t headerHigh, uint8_t headerLow, std::string_view params);

// A string parameter: its length byte and its characters (at most 254).
std::string CgmString(std::string_view text);

// The metafile's opening up to the attributes the graticule is drawn in.
// A font list is written for a Courier or Helvetica font file.
std::string CgmHeader(const std::string& fontFileName);

// The attributes at the start of a boundary file: the interior style for the
// point and polygon symbols (solid for even styles, hollow for odd ones), and
// the line colour (lines, crosses) or fill colour (the rest).
std::string CgmFileAttributes(int plotStyle, CgmRgb rgb);

// The eight elements of one map text.
std::string CgmTextElements(const MapText& text, const TextPagePosition& pos);

// END PICTURE and END METAFILE.
std::string CgmTrailer();

}  // namespace klux
