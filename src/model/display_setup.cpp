// The display words, the adapter and monitor names, and each graphics mode's geometry and colours.
#include "model/display_setup.h"

#include <algorithm>

#include "platform/ascii.h"

namespace klux {

// Picks by the first adapter code, then checks the first monitor against it; any pairing not
// listed here, and any unknown adapter, gives "NOT SUPPORTED".
std::string VideoWordFor(const DisplayIdentification& id) {
  const int a1 = id.adapter1, m1 = id.monitor1, a2 = id.adapter2;
  switch (a1) {
    case 1:
      return m1 == 1 ? "MONOCHROME" : "NOT SUPPORTED";
    case 2:
      return m1 == 2 ? "CGA" : "NOT SUPPORTED";
    case 3:
      // An EGA on its own monitor with under 65 KB reports "EGA64"; on a monochrome or CGA monitor
      // it takes that monitor's word instead.
      if (m1 == 3) return id.egaMemoryKb < 65 ? "EGA64" : "EGA";
      if (m1 == 1) return "EGAMONO";
      if (m1 == 2) return "CGA";
      return "NOT SUPPORTED";
    case 4:
      return (m1 == 4 || m1 == 5) ? "MCGA" : "NOT SUPPORTED";
    case 5:
      // Adapter 5 beside none or another 5 is VGA on monitor 4 or 5; beside a Hercules code (128
      // or 129) it is EGA, and only on monitor 5.
      if (a2 == 0 || a2 == 5) return (m1 == 4 || m1 == 5) ? "VGA" : "NOT SUPPORTED";
      if (a2 == 128 || a2 == 129) return m1 == 5 ? "EGA" : "NOT SUPPORTED";
      return "NOT SUPPORTED";
    case 128:
    case 129:
      return m1 == 1 ? "HGC" : "NOT SUPPORTED";
    default:
      return "NOT SUPPORTED";
  }
}

std::string AdapterName(int code) {
  switch (code) {
    case 0: return "none";
    case 1: return "Monochrome";
    case 2: return "CGA";
    case 3: return "EGA";
    case 4: return "MCGA";
    case 5: return "VGA";
    case 128: return "Hercules";
    case 129: return "Hercules +";
    case 130: return "Hercules InColor";
    default: return "unknown";
  }
}

std::string MonitorName(int code) {
  switch (code) {
    case 0: return "none";
    case 1: return "Monochrome";
    case 2: return "CGA";
    case 3: return "EGA";
    case 4: return "VGA monochrome";
    case 5: return "VGA color";
    default: return "unknown";
  }
}

std::string CommandLineWord(std::string_view tail) {
  std::string word = AsciiUpper(tail);
  const size_t first = word.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // Cuts from the first to the last non-blank, so "  vga " becomes "VGA"; the whole word must then
  // match a list entry exactly, else "BAD SWITCH".
  word = word.substr(first, word.find_last_not_of(' ') - first + 1);
  static const char* const kWords[] = {"CGA",           "MCGA",       "HGC",   "EGA",  "EGAMONO",
                                       "EGA64",         "VGA",        "NOT SUPPORTED",
                                       "MONOCHROME",    "VIDEO",      "HELP",  "H",    "?"};
  for (const char* w : kWords)
    if (word == w) return word;
  return "BAD SWITCH";
}

bool IsGraphicsWord(Video w) {
  return w == Video::Cga || w == Video::Mcga || w == Video::Hgc || w == Video::Ega || w == Video::EgaMono ||
         w == Video::Ega64 || w == Video::Vga;
}

// Starts from the struct's defaults and overrides only what differs; any word not matched here
// keeps MaxX 639, MaxY 479 and 80 by 25 text.
DisplayGeometry GeometryFor(Video w) {
  DisplayGeometry g;  // the defaults: 80 x 25 text, no offsets
  g.MaxX = 639;
  if (w == Video::Cga || w == Video::Mcga) {
    g.MaxY = 199, g.MapAreaHeight = 191, g.CharHeight = 8, g.FontSize = "8 PIXEL";
  } else if (w == Video::Hgc) {
    // The HGC text grid is wider and taller, 90 by 43, and the text screen is offset by 9 rows and
    // 5 columns.
    g.MaxX = 719, g.MaxY = 347, g.MapAreaHeight = 335, g.CharHeight = 8, g.FontSize = "8 PIXEL";
    g.TextCols = 90, g.TextRows = 43, g.ScreenTopRow = 9, g.ScreenLeftCol = 5;
  } else if (w == Video::Ega || w == Video::Ega64 || w == Video::EgaMono) {
    g.MaxY = 349, g.MapAreaHeight = 335, g.CharHeight = 14, g.FontSize = "14 PIXEL";
  } else if (w == Video::Vga) {
    g.MaxY = 479, g.MapAreaHeight = 461, g.CharHeight = 14, g.FontSize = "14 PIXEL";
    g.TextRows = 34, g.ScreenTopRow = 4;
  }
  return g;
}

ColorSet ColorSetFor(Video w) {
  enum Column { Default, TwoColor, Ega64, EgaMono };
  // CGA, MCGA and HGC share the two-colour column; EGA64 and EGAMONO each have their own; every
  // other word reads the default column.
  const Column col = (w == Video::Cga || w == Video::Mcga || w == Video::Hgc) ? TwoColor
                     : w == Video::Ega64                                    ? Ega64
                     : w == Video::EgaMono                                  ? EgaMono
                                                                            : Default;
  // Rows: W1..W5, T1..T11, C2..C6, C1, G; columns as the enum.
  static const uint8_t kW[5][4] = {
      {23, 1, 3, 16}, {127, 1, 243, 15}, {112, 1, 252, 1}, {240, 64, 60, 240}, {0, 0, 207, 0}};
  static const uint8_t kT[11][4] = {
      {23, 23, 3, 16},     {30, 30, 3, 16},     {33, 33, 3, 15},     {64, 64, 64, 240},
      {112, 112, 252, 240}, {113, 113, 240, 240}, {116, 116, 243, 240}, {127, 127, 243, 240},
      {240, 240, 60, 240}, {1, 1, 0, 1},        {7, 7, 207, 15}};
  static const uint8_t kC2to6[4] = {0, 0, 12, 0};
  static const uint8_t kC1[4] = {15, 15, 3, 15};
  static const uint8_t kG[4] = {15, 15, 1, 0};
  ColorSet cs;
  // Table rows count from 0 and ColorSet's arrays from 1, hence i + 1; index 0 stays 0.
  for (int i = 0; i < 5; ++i) cs.W[size_t(i + 1)] = kW[i][col];
  for (int i = 0; i < 11; ++i) cs.T[size_t(i + 1)] = kT[i][col];
  cs.TextColorTable[1] = kC1[col];
  for (int i = 2; i <= 6; ++i)
    cs.TextColorTable[size_t(i)] = (col == Default || col == TwoColor) ? uint8_t(8 + i) : kC2to6[col];
  cs.GraticuleColor = kG[col];
  // Menu colours are T5, T11, text colour 1 and T8, except that EGA64 puts 195 in the third place.
  cs.MenuColors = {cs.T[5], cs.T[11], uint8_t(w == Video::Ega64 ? 195 : cs.TextColorTable[1]), cs.T[8]};
  return cs;
}

std::vector<std::string> TextColorRows(Video w) {
  // The names follow ColorSetFor's columns, one per TextColorTable entry from 1 to 6; every word
  // not listed above gets the six colour names.
  if (w == Video::Cga || w == Video::Hgc || w == Video::Mcga) return std::vector<std::string>(6, "  White");
  if (w == Video::EgaMono) return std::vector<std::string>(6, "  Black");
  if (w == Video::Ega64) return {"  White", "  Black", "  Black", "  Black", "  Black", "  Black"};
  return {"  White", "  Green", "  Cyan", "  Red", "  Magenta", "  Yellow"};
}

}  // namespace klux
