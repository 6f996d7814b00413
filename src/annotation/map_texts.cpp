// Text boxes, anchors, placement steps and the rows and records of the add-text dialog.
#include "annotation/map_texts.h"

#include <cstdio>

#include "annotation/font_selection.h"
#include "model/numeric.h"
#include "platform/keys.h"

namespace klux {

// Only 90 and 270 degrees count as turned; every other value, including those outside 1..4, is
// upright.
bool IsUpright(int angle) { return angle != kAngle90 && angle != kAngle270; }

TextBox ComputeTextBox(int x, int y, int angle, int length, int height) {
  TextBox b;
  b.Left = x;
  b.Bottom = y;
  if (IsUpright(angle)) {
    b.Top = y - height;
    b.Right = x + length;
  } else {
    b.Top = y - length;
    b.Right = x + height;
  }
  // The origins follow the drawing directions: at 90 degrees drawing starts at the bottom-left and
  // runs up, at 180 it starts at the bottom-right and runs left, and at 270 it starts at the
  // top-right and runs down.
  switch (angle) {
    case kAngle90:
      b.OriginX = x, b.OriginY = y;
      break;
    case kAngle180:
      b.OriginX = x + length, b.OriginY = y;
      break;
    case kAngle270:
      b.OriginX = x + height, b.OriginY = y - length;
      break;
    default:
      b.OriginX = x, b.OriginY = y - height;
      break;
  }
  return b;
}

// The y is the box's extent upward, so the first box's Top is exactly 0.
TextAnchor FirstAnchor(int angle, int length, int height) { return {0, IsUpright(angle) ? height : length}; }

bool TextTooLong(int angle, int length, int maxX, int mapAreaHeight) {
  // A length equal to the map's width (or height) is already refused.
  return length >= (IsUpright(angle) ? maxX : mapAreaHeight);
}

// Left and Bottom are not checked here; the placement point keeps them inside the map area.
bool BoxFitsScreen(const TextBox& box, int maxX) { return box.Right <= maxX && box.Top >= 0; }

TextAnchor TextCenter(TextAnchor anchor, int angle, int length, int height) {
  // Integer halves truncate: length 41 and height 9 at (10, 50) give a centre of (30, 46).
  if (IsUpright(angle)) return {anchor.X + length / 2, anchor.Y - height / 2};
  return {anchor.X + height / 2, anchor.Y - length / 2};
}

int16_t TextCharWidth(int pixelWidth, int length, size_t characters) {
  // With no characters there is nothing to divide by, so the pixel width (then 0) is returned as
  // it is.
  if (pixelWidth != 0 || characters == 0) return int16_t(pixelWidth);
  // For example, a proportional text 100 pixels long with 7 characters gives 14.
  return int16_t(nint(double(length) / double(characters)));
}

int TextInkColor(int colorNumber, Video videoWord, const ColorSet& colors, int cornerPixel) {
  if (colorNumber < 1 || colorNumber > 6) return cornerPixel;
  if (videoWord == Video::Ega64) return colorNumber == 1 ? 1 : 2;
  if (videoWord == Video::EgaMono) return 0;
  // The table is indexed by the colour number itself (1..6), so its entry 0 is never read here.
  return colors.TextColorTable[size_t(colorNumber)];
}

int StepForKey(int key) {
  if (key == '1') return 1;
  if (key == '2') return 10;
  if (key == '3') return 50;
  return 0;
}

std::string StepNote(int step) {
  if (step == 1) return "Move 1 ";
  return "Move " + std::to_string(step);
}

bool MovePlacementPoint(PlacementPoint& point, int key, int maxX, int mapAreaHeight) {
  int x = point.X, y = point.Y;
  if (key == key::Left) x -= point.Step;
  else if (key == key::Right) x += point.Step;
  else if (key == key::Up) y -= point.Step;
  else if (key == key::Down) y += point.Step;
  else return false;
  // The move is checked on copies, and the point moves whole or not at all. With maxX 639, a step
  // of 10 to the right from x 630 is refused even though a step of 4 would fit.
  if (x < 5 || x > maxX - 5 || y < 5 || y > mapAreaHeight - 5) return false;
  point.X = x, point.Y = y;
  return true;
}

std::string PointerPositionText(int x, int y) {
  char buf[32];
  // The widths are minimums, so a value of 1000 or more prints in four characters.
  std::snprintf(buf, sizeof buf, "%3d,%3d", x, y);
  return buf;
}

int16_t ValidTextNumber(int number) {
  return int16_t(number >= 1 && number <= kMapTextCount ? number : 1);
}

namespace {
int RowOrFirst(int value, int count) { return value >= 1 && value <= count ? value : 1; }
}  // namespace

TextChoices ChoicesOfRecord(const MapText& record, int sizeCount) {
  TextChoices c;
  // With Courier's 3 sizes, a stored size of 5 shows as row 1.
  c.Size = RowOrFirst(record.Size, sizeCount);
  c.Color = RowOrFirst(record.Color, 6);
  c.Angle = RowOrFirst(record.Angle, 4);
  c.PicFont = RowOrFirst(record.PicFont, 2);
  c.Text = record.Text.substr(0, kMapTextLength);
  // The text is cut or blank-padded to exactly kMapTextLength characters.
  c.Text.resize(kMapTextLength, ' ');
  return c;
}

std::string TrimmedText(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks only gives an empty string, which StoreChoices refuses.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool StoreChoices(MapText& record, const TextChoices& choices) {
  std::string text = TrimmedText(choices.Text);
  if (text.empty()) return false;
  record.Text = std::move(text);
  record.Size = int16_t(choices.Size);
  record.Color = int16_t(choices.Color);
  record.Angle = int16_t(choices.Angle);
  record.PicFont = int16_t(choices.PicFont);
  return true;
}

void StorePlacement(MapText& record, TextAnchor anchor, int length, int height) {
  // The centre depends on record.Angle, so the choices must be stored before the placement.
  const TextAnchor centre = TextCenter(anchor, record.Angle, length, height);
  record.Left = int16_t(anchor.X);
  record.Bottom = int16_t(anchor.Y);
  record.CenterX = int16_t(centre.X);
  record.CenterY = int16_t(centre.Y);
}

std::vector<std::string> TextNumberRows() {
  std::vector<std::string> rows;
  for (int n = 1; n <= kMapTextCount; ++n) rows.push_back("  " + std::to_string(n));
  return rows;
}

std::vector<std::string> SizeRows(int sizeCount) {
  static const char* const kSizes[6] = {"   8 pt", "  10 pt", "  12 pt", "  14 pt", "  18 pt", "  24 pt"};
  std::vector<std::string> rows;
  // A sizeCount above six still gives only six rows.
  for (int i = 0; i < sizeCount && i < 6; ++i) rows.push_back(kSizes[i]);
  return rows;
}

std::vector<std::string> AngleRows() { return {"    0\xF8", "   90\xF8", "  180\xF8", "  270\xF8"}; }

std::vector<std::string> PicFontRows() { return {"  1", "  2"}; }

// Any face other than Helvetica, kNoFace included, offers three sizes.
int SizeCountForFace(int loadedFace) { return loadedFace == kHelveticaFace ? 6 : 3; }

std::vector<int> UsedTextNumbers(const MapDesign& design) {
  std::vector<int> used;
  for (int n = 1; n <= kMapTextCount; ++n)
    if (!design.Texts[size_t(n)].Text.empty()) used.push_back(n);
  return used;
}

bool MapTextAccepts(int ch) { return ch >= 32 && ch <= 255 && ch != 127 && ch != '"'; }

std::string MapTextCharacters() {
  std::string characters;
  // The loop counter is an int because a char counter could never pass 255 to end the loop.
  for (int ch = 32; ch <= 255; ++ch)
    if (MapTextAccepts(ch)) characters += char(ch);
  return characters;
}

}  // namespace klux
