// The message window of an error code as data, so each code's texts are tested without a screen.
#pragma once
#include <string>

#include "model/dialog_layout.h"

namespace klux {

// The message window for a parameter or file name error code such as
// "LAT SPACE ZERO": its texts and the row of its top frame. "GRID OK" is no
// error: `Show` is false.
struct ParameterErrorWindow {
  bool Show = true;
  MessageList Texts;
  int TopRow = 5;
};

ParameterErrorWindow ParameterErrorFor(const std::string& code, int16_t projection,
                                       const std::string& projectionTitle);

}  // namespace klux
