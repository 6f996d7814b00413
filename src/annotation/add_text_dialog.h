// Where the items of "ADD TEXT TO MAP" stand, and the dialog that opens it.
#pragma once
#include <cstdint>

namespace klux {

struct Program;

// Places in the dialog "ADD TEXT TO MAP": the window in screen cells before
// the centring offsets, the items inside it (inner column, row, width and
// visible rows of each list).
inline constexpr int kAddTextLeft = 10, kAddTextTop = 4, kAddTextRight = 70, kAddTextBottom = 22;
struct ListPlace {
  int Col, Row, Width, Rows;
};
inline constexpr ListPlace kTextNumberList{5, 8, 6, 3}, kSizeList{15, 8, 8, 3}, kColorList{27, 8, 10, 3},
    kAngleList{41, 8, 7, 3}, kPicFontList{52, 9, 4, 2};
inline constexpr int kTextFieldColumn = 1, kTextFieldRow = 13;
inline constexpr int kAddTextOkColumn = 26, kAddTextOkRow = 16;

// "Add Text to Map": the user picks a record (1 to 100), sets its size,
// colour, angle, PIC font and text, and on OK places it on the map. Esc
// leaves every record as it was. `currentTextNumber` is the record the
// dialog opens at; choosing another number with ENTER changes it.
void AddTextDialog(Program& p, int16_t& currentTextNumber);

// The same with the Program's record number, kept from one call to the next.
void AddTextDialog(Program& p);

}  // namespace klux
