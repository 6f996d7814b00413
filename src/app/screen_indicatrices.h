#pragma once
// Ctrl+T: Tissot's indicatrices over the map on the screen, in the display
// mode's own colours, turned on and off over a drawn map and kept over
// every map drawn after (a Run, a drag's frames, its release). Its own file:
// the menu loop, Run and the drag only call it.
#include "model/map_design.h"
#include "platform/screen.h"

namespace klux {

struct Program;

// The host key: Ctrl+T, which the menus do not use.
inline constexpr int kIndicatricesKey = 20;

// The ellipses' outlines onto the screen in `color`, in the map's viewport
// (set by the caller), by the design's screen mapping.
void DrawIndicatricesOnScreen(Screen& screen, const MapDesign& design, int color);

// The colour they take in the program's display mode: its red, which a
// two-colour display shows as its one colour.
int IndicatrixColor(const Program& p);

// Over a drawn map when they are shown.
void DrawShownIndicatrices(Program& p);

// Ctrl+T: shows them over the drawn map, or draws the map again without
// them. With no map drawn the choice waits for the next one.
void ToggleIndicatrices(Program& p);

}  // namespace klux
