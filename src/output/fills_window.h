#pragma once
// The FILLS window of Ctrl+F: the land and the water of the map on or off, each with its colour
// (its pattern on a display of two tones). Its own file: a host window the menus do not name.
#include <span>
#include <string>
#include <vector>

#include "model/map_design.h"
#include "output/screen_fill.h"

namespace klux {

struct Program;

// The host key that opens the FILLS window: Ctrl+F, which the menus do not
// use.
inline constexpr int kFillsKey = 6;

// Places in the FILLS window: the window in screen cells before the
// centring offsets, the controls inside it.
inline constexpr int kFillsWindowLeft = 15, kFillsWindowTop = 3, kFillsWindowRight = 65, kFillsWindowBottom = 21;
inline constexpr int kLandListColumn = 1, kWaterListColumn = 25, kFillsListRow = 6, kFillsListWidth = 22;
inline constexpr int kFillsOkColumn = 21, kFillsOkRow = 16;

// A list's rows: "Off", then each choice with room for its swatch before
// its name; the row of `chosen` (0 for "Off", n for the choice n) marked.
std::vector<std::string> FillListTexts(std::span<const FillChoice> choices, size_t chosen);

// The row of a fill's list that stands for it: 0 when it is off, else the
// row of the choice nearest to its colour.
size_t FillRowOf(std::span<const FillChoice> choices, const std::optional<MapRgb>& fill);

// What a row chosen in a list keeps in the design: nothing for "Off", else
// the choice's colour. A fill whose colour the row already shows keeps
// that colour, so that a design's own shade survives a look at the window.
std::optional<MapRgb> FillOfRow(std::span<const FillChoice> choices, size_t row, const std::optional<MapRgb>& before);

// Opens the FILLS window. OK stores the land and the water chosen into the
// design's fills and returns true when they changed; Esc changes nothing.
bool ChooseFills(Program& p);

}  // namespace klux
