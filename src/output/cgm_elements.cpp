// The bytes of the CGM elements: header, colours, texts, trailer and the element framing.
#include "output/cgm_elements.h"

#include <algorithm>

#include "model/numeric.h"
#include "model/plot_style.h"
#include "output/byte_words.h"
#include "platform/ascii.h"
#include "projection/screen_mapping.h"

namespace klux {
namespace {

std::string Bytes(std::initializer_list<uint8_t> bytes) {
  std::string s;
  for (uint8_t b : bytes) s += char(b);
  return s;
}

std::string Color48(CgmRgb c) { return Word16(c.R) + Word16(c.G) + Word16(c.B); }

constexpr const char* kMakerLine = "Map by KARTOLUX, Kartolux Cartography, 12 Graticule Lane, Meridian";
constexpr const char* kDescription = "KARTOLUX version 1.30, CGM metafile";

std::string UpperBaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:/");
  return AsciiUpper(cut == std::string::npos ? path : path.substr(cut + 1));
}

}  // namespace

std::string CgmElement(uint8_t headerHigh, uint8_t headerLow, std::string_view params) {
  std::string e = Bytes({headerHigh, headerLow});
  e += params;
  if (params.size() % 2) e += '\0';
  return e;
}

std::string CgmLongElement(uint8_t headerHigh, uint8_t headerLow, std::string_view params) {
  std::string e = Bytes({headerHigh, headerLow}) + Word16(int32_t(params.size() & 0x7FFF));
  e += params;
  if (params.size() % 2) e += '\0';
  return e;
}

std::string CgmString(std::string_view text) {
  // A longer string would need the long string form, which no reader of
  // these files expects; a map text never comes near it.
  text = text.substr(0, std::min<size_t>(text.size(), 254));
  return std::string(1, char(text.size())) + std::string(text);
}

std::string CgmHeader(const std::string& fontFileName) {
  std::string h;
  h += CgmLongElement(0x00, 0x3F, CgmString(kMakerLine));             // BEGIN METAFILE
  h += CgmElement(0x10, 0x22, Bytes({0, 1}));                          // METAFILE VERSION
  h += CgmLongElement(0x10, 0x5F, CgmString(kDescription));           // METAFILE DESCRIPTION
  h += CgmElement(0x10, 0x62, Bytes({0, 0}));                          // VDC TYPE integer
  h += CgmElement(0x10, 0x82, Bytes({0, 16}));                         // INTEGER PRECISION
  h += CgmElement(0x10, 0xA6, Bytes({0, 1, 0, 16, 0, 16}));            // REAL PRECISION
  h += CgmElement(0x10, 0xC2, Bytes({0, 16}));                         // INDEX PRECISION
  h += CgmElement(0x10, 0xE2, Bytes({0, 16}));                         // COLOUR PRECISION
  h += CgmElement(0x11, 0x4C, Color48({0, 0, 0}) + Color48({255, 255, 255}));  // COLOUR VALUE EXTENT
  h += CgmElement(0x11, 0x66, Bytes({0, 1, 0xFF, 0xFF, 0, 1}));        // METAFILE ELEMENT LIST
  if (!fontFileName.empty()) {
    const std::string base = UpperBaseName(fontFileName);
    if (base.rfind("COUR", 0) == 0) h += CgmLongElement(0x11, 0xBF, CgmString("Courier"));
    else if (base.rfind("HELV", 0) == 0) h += CgmLongElement(0x11, 0xBF, CgmString("Helvetica"));
  }
  h += CgmLongElement(0x00, 0x7F, CgmString("PICTURE 1 OF 1"));       // BEGIN PICTURE
  h += CgmElement(0x20, 0x26, Bytes({0, 0, 0, 0, 0, 0}));              // SCALING MODE abstract
  h += CgmElement(0x20, 0x42, Bytes({0, 1}));                          // COLOUR SELECTION MODE direct
  h += CgmElement(0x20, 0x62, Bytes({0, 0}));                          // LINE WIDTH SPECIFICATION MODE
  h += CgmElement(0x20, 0xA2, Bytes({0, 0}));                          // EDGE WIDTH SPECIFICATION MODE
  h += CgmElement(0x20, 0xC8, Word16(0) + Word16(0) + Word16(kPageUnitsWide) + Word16(kPageUnitsHigh));  // VDC EXTENT
  h += CgmElement(0x20, 0xE6, Color48({0, 0, 255}));                  // BACKGROUND COLOUR
  h += CgmElement(0x00, 0x80, {});                                     // BEGIN PICTURE BODY
  h += CgmElement(0x52, 0xC2, Bytes({0, 1}));                          // INTERIOR STYLE solid
  h += CgmElement(0x53, 0x62, Bytes({0, 1}));                          // EDGE TYPE solid
  h += CgmElement(0x53, 0x82, Bytes({0, 1}));                          // EDGE WIDTH
  h += CgmElement(0x53, 0xA6, Color48({0, 0, 0}));                    // EDGE COLOUR
  h += CgmElement(0x53, 0xC2, Bytes({0, 0}));                          // EDGE VISIBILITY off
  h += CgmElement(0x52, 0xE6, Color48({255, 255, 255}));              // FILL COLOUR
  h += CgmElement(0x50, 0x42, Bytes({0, 1}));                          // LINE TYPE solid
  h += CgmElement(0x50, 0x62, Bytes({0, 1}));                          // LINE WIDTH
  h += CgmElement(0x50, 0x86, Color48({255, 255, 255}));              // LINE COLOUR
  return h;
}

std::string CgmFileAttributes(int plotStyle, CgmRgb rgb) {
  std::string a;
  if (plotStyle >= kStylePoint && plotStyle <= kStyleSolidTriangle)
    a += CgmElement(0x52, 0xC2, Bytes({0, uint8_t(plotStyle % 2 == 0)}));
  if (plotStyle == kStyleLine || plotStyle == kStyleCross) a += CgmElement(0x50, 0x86, Color48(rgb));
  else a += CgmElement(0x52, 0xE6, Color48(rgb));
  return a;
}

std::string CgmTextElements(const MapText& t, const TextPagePosition& pos) {
  static constexpr std::array<std::array<int, 4>, 4> orientation{{
      {0, 1, 1, 0}, {-1, 0, 0, 1}, {0, -1, -1, 0}, {1, 0, 0, -1}}};
  const auto& o = orientation[size_t(t.Angle >= 1 && t.Angle <= 4 ? t.Angle - 1 : 0)];
  const int32_t height = nint(0.8 * pos.Width);
  std::string e;
  e += CgmElement(0x51, 0xC6, Color48(MapColorRgb(t.Color)));                  // TEXT COLOUR
  e += CgmElement(0x51, 0x62, Bytes({0, 2}));                                  // TEXT PRECISION stroke
  e += CgmElement(0x51, 0xE2, Word16(height));                                 // CHARACTER HEIGHT
  e += CgmElement(0x51, 0x84, Bytes({0, 1, 0, 0}));                            // CHARACTER EXPANSION 1.0
  e += CgmElement(0x51, 0xA4, Bytes({0, 0, 0, 0}));                            // CHARACTER SPACING 0.0
  e += CgmElement(0x52, 0x08, Word16(o[0]) + Word16(o[1]) + Word16(o[2]) + Word16(o[3]));  // ORIENTATION
  e += CgmElement(0x52, 0x4C, Bytes({0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));  // TEXT ALIGNMENT
  e += CgmLongElement(0x40, 0x9F, Word16(pos.X) + Word16(pos.Y) + Bytes({0, 1}) + CgmString(t.Text));  // TEXT
  return e;
}

std::string CgmTrailer() { return Bytes({0x00, 0xA0, 0x00, 0x40}); }

}  // namespace klux
