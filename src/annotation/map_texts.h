// The plain rules of the map texts: their characters, boxes, placement and dialog choices,
// callable without a screen.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/display_setup.h"
#include "model/map_design.h"

namespace klux {

// Angle numbers of a MapText: 1 = 0, 2 = 90, 3 = 180, 4 = 270 degrees.
inline constexpr int kAngle0 = 1, kAngle90 = 2, kAngle180 = 3, kAngle270 = 4;

// Characters the text field of the add-text dialog holds.
inline constexpr int kMapTextLength = 56;

// Whether a typed character may stand in a map text. A double quote may not:
// the design file keeps each text between double quotes, so one inside
// would cut the text short or make the whole file unreadable.
bool MapTextAccepts(int ch);
// Every character MapTextAccepts, as a text field's filter.
std::string MapTextCharacters();

// The pixels a text covers, corners included, in map viewport coordinates,
// and the point its drawing starts from (the top-left corner of the first
// glyph in the text's own direction).
struct TextBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int OriginX = 0, OriginY = 0;
};

// A text's anchor: the bottom-left corner of its box.
struct TextAnchor {
  int X = 0, Y = 0;
  bool operator==(const TextAnchor&) const = default;
};

bool IsUpright(int angle);  // 0 or 180 degrees; 90 and 270 run along y

// The box of a text `length` pixels long and `height` high anchored at
// (x, y). An angle outside 1..4 counts as 0 degrees, as the drawing does.
TextBox ComputeTextBox(int x, int y, int angle, int length, int height);

// Where placing starts: the box at the screen's top-left corner.
TextAnchor FirstAnchor(int angle, int length, int height);

// A text as long as the map is wide (upright) or high (turned) cannot be placed.
bool TextTooLong(int angle, int length, int maxX, int mapAreaHeight);

// Whether a box may be put down: right edge not beyond maxX, top not above 0.
bool BoxFitsScreen(const TextBox& box, int maxX);

// The centre a placed text keeps for the vector outputs (integer halves).
TextAnchor TextCenter(TextAnchor anchor, int angle, int length, int height);

// The width of one character: the font's pixel width, or for a proportional
// font (pixel width 0) the text's width over its characters, rounded.
int16_t TextCharWidth(int pixelWidth, int length, size_t characters);

// The device colour a text is drawn in. EGA64 has white and one other
// colour, EGAMONO draws everything in 0; a colour number outside 1..6 takes
// the colour of the pixel at the map's corner, given by the caller.
int TextInkColor(int colorNumber, Video videoWord, const ColorSet& colors, int cornerPixel);

// The placement point and its moves by the arrow keys. The point stays at
// least 5 pixels inside the map area so the marker around it stays whole.
struct PlacementPoint {
  int X = 5, Y = 5;
  int Step = 10;
};
// Step for the keys "1", "2" and "3" (1, 10, 50); 0 for any other key.
int StepForKey(int key);
// The note the step keys show on the status line: "Move 1 ", "Move 10", "Move 50".
std::string StepNote(int step);
// Moves the point by an arrow key; false (point unchanged) when the move
// would leave the allowed area or the key is no arrow.
bool MovePlacementPoint(PlacementPoint& point, int key, int maxX, int mapAreaHeight);
// The point's coordinates as the status line shows them: each right-aligned
// in 3 characters, joined by ",".
std::string PointerPositionText(int x, int y);

// The record number the dialog opens at: 1..100, anything else counts as 1.
int16_t ValidTextNumber(int number);

// What the dialog holds for one record: the list rows (1-based) and the text.
struct TextChoices {
  int Size = 1, Color = 1, Angle = 1, PicFont = 1;
  std::string Text;  // blank-padded to the field's length
};
// A record as the dialog shows it. With only Courier's three sizes loaded a
// larger size shows as the first; values outside their lists show as row 1.
TextChoices ChoicesOfRecord(const MapText& record, int sizeCount);
// The text without leading and trailing blanks.
std::string TrimmedText(std::string_view text);
// Stores the choices and the trimmed text in the record; false, leaving the
// record as it was, when the text is blank.
bool StoreChoices(MapText& record, const TextChoices& choices);
// Stores a placed anchor and the centre that goes with it.
void StorePlacement(MapText& record, TextAnchor anchor, int length, int height);

// The rows of the dialog's lists, without their check-mark column filled.
std::vector<std::string> TextNumberRows();
std::vector<std::string> SizeRows(int sizeCount);
std::vector<std::string> AngleRows();
std::vector<std::string> PicFontRows();
// Sizes a face offers: 3 for Courier, 6 for Helvetica.
int SizeCountForFace(int loadedFace);

// Numbers of the records that hold a text, in order.
std::vector<int> UsedTextNumbers(const MapDesign& design);

}  // namespace klux
