// The mode words that say what a dialog or window is opened for, and their texts.
#pragma once
#include <cstdint>
#include <string_view>

namespace klux {

// What the dialog or window about to open is for: the program's mode words.
// A file name dialog's word is also its kind of file, and the extensions
// among them are shown in its title and messages (ModeWordText).
enum class Mode : uint8_t {
  None,              // ""
  FileIn,            // "FILE.IN": the boundary file names
  FileOut,           // "FILE.OUT": the map output file names
  GridOut,           // "GRID.OUT": the graticule output file names
  Pcx,               // "PCX"
  Pic,               // "PIC"
  Cgm,               // "CGM"
  Cnf,               // "CNF": a design file; after a recall, the face from the font file name
  GridValues,        // "GRID VALUES"
  StdParallels,      // "STD PARALLELS"
  DefaultGrid,       // "DEFAULT.GRID"
  GridType,          // "GRID TYPE"
  AsciiOutput,       // "ASCII OUTPUT"
  FontSelect,        // "FONT SELECT"
};

// The word as the program writes it ("PCX", "FILE.IN"...); "" for None.
std::string_view ModeWordText(Mode mode);

}  // namespace klux
