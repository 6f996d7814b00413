// The design file as text: its layout, its item forms and reading it into a design, apart from
// the disk so the tests and the fuzzer call it directly.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/map_design.h"

namespace klux {

// The first line of a design file in the current layout. A file that does not
// begin with it is of the older layout.
inline constexpr std::string_view kDesignFileVersionLine = "Configuration file version 1.30";

// Error numbers a design file that cannot be read reports. The file running
// out is the DOS end-of-file error; an item that is no number and a number
// its field cannot hold carry the numbers BASIC gives these faults.
inline constexpr int kDesignPastEnd = 62;
inline constexpr int kDesignNotANumber = 13;
inline constexpr int kDesignNumberOverflow = 6;
// An item that holds none of the values its field takes (a fill colour that
// is not "#rrggbb"): BASIC's illegal function call.
inline constexpr int kDesignBadValue = 5;

// A number item as a design file writes it: a blank before a value that is
// not negative (a minus sign otherwise) and one blank after. Doubles always
// carry a decimal point, and an exponent ("1.5E+20") when they are very large
// or very small; they are written with the fewest digits that read back to
// the same double.
std::string DesignIntegerItem(int32_t value);
std::string DesignDoubleItem(double value);

// The whole design file: every line ends in CR LF. After the last item of
// the 1.30 layout come the host sections the design uses, each a heading
// and its entries, none when it uses none: "Fills" (the land's and the
// water's colours and whether GIS polygons are filled), "Host names" (per
// slot whose file has a host name that is not its DOS name, a line
// " slot ," and the quoted host name), "GIS layers" (per slot with layers
// left unchecked, a line " slot , count " and one quoted layer name a
// line). They are written newest first: a build that does not know one of
// them stops at the first heading and reads the file's 1.30 items, where
// the newest last would make it refuse the file. Files without them read
// as before.
std::string WriteDesignText(const MapDesign& design);

// The headings of the host sections, in the order they came into the
// program (the reverse of the order they are written in).
std::vector<std::string_view> HostSectionHeadings();

struct DesignReadResult {
  int Error = 0;              // 0, or kDesignPastEnd, kDesignNotANumber, kDesignNumberOverflow, kDesignBadValue
  int Line = 0;               // the file's line (from 1) where reading stopped
  bool CurrentLayout = false; // the file began with the version line
  bool Ok() const { return Error == 0; }
};

// Reads a design file's bytes into `design`. The file is read into a copy and
// the design is replaced only when every item was read, so a broken file
// leaves the design as it was. Fields the file does not hold (AltitudeKm,
// AsciiOutputKind, MapScale, the page mapping) keep their values; an older
// file also keeps MwdbFeatures 6 to 8, the WDB and DLG flags, ParamText 23 to
// 34 and RangeRadiusSq, RangeSec, PerspectiveP, and computes the arc-second
// fields from the degrees. FontFace follows the font file name.
DesignReadResult ReadDesignText(std::string_view text, MapDesign& design);

}  // namespace klux
