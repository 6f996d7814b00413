// "Add Text to Map"'s placing step and "Display Previous Text" on a running program.
#pragma once
#include <string>

#include "annotation/map_texts.h"

namespace klux {

struct Program;

// Columns of the top line where placing writes its notes: the step note at
// a fixed column, the point 8 columns from the right end.
inline constexpr int kStepNoteColumn = 62;
inline constexpr int kPositionFromRight = 8;

// The top line's notes while a text is placed.
void ShowStatusNote(Program& p, int column, const std::string& text);
// " Esc: goto menu" on the top line, the menu bar off while placing.
void ShowPlacementHelp(Program& p);
// Blanks the notes and gives the menu bar back its line.
void ClearPlacementNotes(Program& p);

// Writes the placement point on the top line unless it is what `shown`
// already says; `shown` then holds the point.
struct ShownPosition {
  int X = -1, Y = -1;
  bool Any = false;
};
void ShowPointerPosition(Program& p, int x, int y, ShownPosition& shown);

// What placing a text came to: the anchor to keep (the last box put down,
// or the record's own when none was), and the text's measures in its font.
struct PlacementOutcome {
  bool Refused = false;  // nothing was placed: the text cannot fit, or no font is loaded
  TextAnchor Anchor;
  int Length = 0, Height = 0;
};

// Lets the user put the record's text on the map with the arrow keys (or
// the mouse, when there is one) and ENTER; Esc ends. Stores the record's
// PixelHeight and CharWidth; the anchor is left for the caller to store.
PlacementOutcome PlaceText(Program& p, MapText& record);

// "Display Previous Text": draws every record that holds a text at its
// anchor on the map as it is now. Nothing is drawn without loaded fonts.
void DrawMapTexts(Program& p);

}  // namespace klux
