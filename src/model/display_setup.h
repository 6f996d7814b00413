// From the identified display or the command line to a display word, and from that word to the
// screen geometry and colour set every layer above draws with.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/video_word.h"
#include "platform/kit/dialog_item.h"

namespace klux {

// What the display identification reports: two adapters with their monitors
// and the memory of an EGA.
struct DisplayIdentification {
  int adapter1 = 5, monitor1 = 5, adapter2 = 0, monitor2 = 0;
  int egaMemoryKb = 256;
};

// The display word for what was identified ("VGA", "EGA64", "NOT SUPPORTED"...).
std::string VideoWordFor(const DisplayIdentification& id);

// Names of the identification codes, as the video report shows them.
std::string AdapterName(int code);
std::string MonitorName(int code);

// The command-line word: the whole tail in upper case (letters a to z only),
// without leading and trailing blanks; "BAD SWITCH" for an unknown word and
// "" for none.
std::string CommandLineWord(std::string_view tail);

// True for the words that name a graphics mode the program runs in.
bool IsGraphicsWord(Video video);

// Graphics geometry and the text grid over it.
struct DisplayGeometry {
  int MaxX = 639, MaxY = 479, MapAreaHeight = 461, CharHeight = 14;
  int TextCols = 80, TextRows = 25;
  int ScreenTopRow = 0, ScreenLeftCol = 0;
  std::string FontSize = "14 PIXEL";
};
DisplayGeometry GeometryFor(Video video);

// Text attributes and graphics colours of a display word. Arrays are indexed
// from 1 as the program numbers them; index 0 is unused.
struct ColorSet {
  std::array<uint8_t, 6> W{};    // W1..W5 window attributes
  std::array<uint8_t, 12> T{};   // T1..T11 text attributes
  std::array<uint8_t, 7> TextColorTable{};  // 1 white, 2..6 green, cyan, red, magenta, yellow
  uint8_t GraticuleColor = 15;
  std::array<uint8_t, 4> MenuColors{};  // the menu bar's four colours, in order

  // The text attributes by what they are drawn for. Some serve more than one
  // role; T3, T6 and T10 are held but nothing is drawn in them.
  uint8_t Screen() const { return T[1]; }           // the text screen: start screen, notices, blank lines
  uint8_t ScreenHighlight() const { return T[2]; }  // the start screen's highlighted lines
  uint8_t FieldCursor() const { return T[4]; }      // the character under a field's cursor
  uint8_t WindowText() const { return T[5]; }       // text, list rows and fields in a window
  uint8_t StatusLine() const { return T[5]; }       // the top line over the map
  uint8_t WindowFrame() const { return T[7]; }      // a dialog's frame and title
  uint8_t WindowEmphasis() const { return T[7]; }   // the directory viewer's help, path and host lines
  uint8_t FileStatus() const { return T[7]; }       // the top line's note while a file is written
  uint8_t ButtonBracket() const { return T[8]; }    // the brackets of the chosen button
  uint8_t Focus() const { return T[9]; }            // the row, field or button with the focus
  uint8_t Selection() const { return T[11]; }       // the current row of a pick list
  // The window attributes by what they are drawn for; W2 and W4 are held
  // but nothing is drawn in them.
  uint8_t ReportWindow() const { return W[1]; }     // the parameter report's window and its text
  uint8_t ButtonCaption() const { return W[3]; }    // the caption of a message window's or the chosen button
  uint8_t WindowShadow() const { return W[5]; }     // the shadow under a window
  // The colours of a dialog's lists, fields and buttons.
  ItemColors DialogItems() const { return {WindowText(), Focus(), WindowText(), FieldCursor()}; }
};
ColorSet ColorSetFor(Video video);

// The names of the six text colours as the colour lists show them, row r
// standing for entry r of the TextColorTable: what the adapter shows of
// each (on a two-colour adapter every one is white).
std::vector<std::string> TextColorRows(Video video);

}  // namespace klux
