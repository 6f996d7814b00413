// The text of each mode word.
#include "model/mode_word.h"

namespace klux {

std::string_view ModeWordText(Mode mode) {
  // Every enumerator has its own case here. The return after the switch is reached only by a value
  // outside the enum, such as a Mode cast from a number above FontSelect.
  switch (mode) {
    case Mode::None: return "";
    case Mode::FileIn: return "FILE.IN";
    case Mode::FileOut: return "FILE.OUT";
    case Mode::GridOut: return "GRID.OUT";
    case Mode::Pcx: return "PCX";
    case Mode::Pic: return "PIC";
    case Mode::Cgm: return "CGM";
    case Mode::Cnf: return "CNF";
    case Mode::GridValues: return "GRID VALUES";
    case Mode::StdParallels: return "STD PARALLELS";
    case Mode::DefaultGrid: return "DEFAULT.GRID";
    case Mode::GridType: return "GRID TYPE";
    case Mode::AsciiOutput: return "ASCII OUTPUT";
    case Mode::FontSelect: return "FONT SELECT";
  }
  return "";
}

}  // namespace klux
