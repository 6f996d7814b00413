// The boundary files a design names that cannot be opened: a render stops
// on them before it draws, where Run would pass some over without a word.
#pragma once
#include <string>
#include <vector>

#include "model/map_design.h"
#include "platform/dos/dos_system.h"

namespace klux {

struct UnopenedInput {
  int Slot = 0;      // 1 to 9
  std::string Name;  // as the design names it: the host name when it keeps one
  std::string Reason;
};

// Every input slot whose file is not there or cannot be opened for reading,
// in slot order.
std::vector<UnopenedInput> UnopenedInputFiles(const MapDesign& design, const DosSystem& dos);

// The one line that names them all and how to draw without them.
std::string UnopenedInputsLine(const std::vector<UnopenedInput>& inputs);

// Takes their slots out of the design, so the map is drawn without them.
void LeaveOutInputs(MapDesign& design, const std::vector<UnopenedInput>& inputs);

}  // namespace klux
