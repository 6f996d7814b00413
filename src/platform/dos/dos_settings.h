// What the emulated machine reports about its DOS and display, and how tests change it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the machine reports about itself: the DOS version, the display
// adapters and monitors, and whether the Hercules graphics driver is
// installed. The emulated machine answers DOS 6.22, a VGA adapter with a
// colour monitor, and an installed driver. Environment variables give other
// answers, so that the start-up failure screens and the display rules can be
// tried on any host:
//
//   KLUX_DOS_VERSION="2.10"          major.minor; "3.3" means 3.30
//   KLUX_DISPLAY="a1,m1,a2,m2,ega"   adapter 1, monitor 1, adapter 2,
//                                    monitor 2 and the EGA memory in KB;
//                                    the memory may be left off (256)
//   KLUX_HERCULES_DRIVER=0           the Hercules driver is not installed
//                                    (1: installed)
//
// The program refuses to start with a value that cannot be read (see
// DosSettingsProblem); ReadDosSettings itself keeps the default answer for it.
// A variable set to nothing counts as not set.

namespace klux {

inline constexpr const char* kDosVersionVariable = "KLUX_DOS_VERSION";
inline constexpr const char* kDisplayVariable = "KLUX_DISPLAY";
inline constexpr const char* kHerculesDriverVariable = "KLUX_HERCULES_DRIVER";

struct DosVersion {
  int major = 6, minor = 22;
  bool operator==(const DosVersion&) const = default;
};

// The four identification codes and the EGA memory, as the display
// identification reports them.
struct DisplayCodes {
  int adapter1 = 5, monitor1 = 5, adapter2 = 0, monitor2 = 0;
  int egaMemoryKb = 256;
  bool operator==(const DisplayCodes&) const = default;
};

// Parsers of the variables' values; empty when the text is not good.
std::optional<DosVersion> ParseDosVersion(std::string_view text);
std::optional<DisplayCodes> ParseDisplayCodes(std::string_view text);
std::optional<bool> ParseHerculesDriver(std::string_view text);

struct DosSettings {
  DosVersion version;
  DisplayCodes display;
  bool herculesDriver = true;
};

// The answers, from the environment where it gives good values.
DosSettings ReadDosSettings();

// One line naming the first variable whose value cannot be read and what it
// expects; empty when every variable that is set is good.
std::string DosSettingsProblem();

}  // namespace klux
