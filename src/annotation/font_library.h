// The program's font module: the fonts it knows, the ones loaded, and the calls on them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/font_file.h"
#include "annotation/text_drawing.h"

namespace klux {

class Screen;

// Further error numbers of the font module.
inline constexpr int kFontErrBadRequest = 2;
inline constexpr int kFontErrNoMatch = 3;
inline constexpr int kFontErrCapacity = 6;
inline constexpr int kFontErrTooMany = 7;
inline constexpr int kFontErrNothing = 8;

// A font the module knows from a file.
struct RegisteredFont {
  int16_t LoadedSlot = 0;  // the loaded font that holds its glyphs, 0 when none
  FontHeader Header;
  std::string FaceName;
  std::string FileName;
  int16_t InMemory = 0;
  uint32_t FilePosition = 0;  // 1-based position of the header's first byte
  // Glyph data once loaded; every loaded copy of one font shares it.
  std::shared_ptr<const std::vector<uint8_t>> Data;
};

struct FontInfoRecord {
  int16_t FontNumber = 0, Ascent = 0, PointSize = 0, PixelWidth = 0, PixelHeight = 0, InternalLeading = 0,
          AverageWidth = 0, MaximumWidth = 0;
  std::string FileName;  // 66 characters, blank-padded
  std::string FaceName;  // 32 characters, blank-padded
};

// The font module's state: registered and loaded fonts, the current font,
// colour and direction, and the error number of the last operation.
struct FontLibrary {
  int MaxRegistered = 1, MaxLoaded = 1;
  std::vector<RegisteredFont> Registered;
  std::vector<int> LoadList;  // registered font number of each loaded font
  std::vector<RegisteredFont> Loaded;
  int Current = 0;  // 1-based; 0 while nothing is loaded
  int Ink = 15;
  bool InkSet = false;
  int Direction = 0;
  bool DirectionSet = false;
  // Raster of the screen the fonts are for, when a request names no mode.
  int ScreenWidth = 640, ScreenHeight = 480;
  int ErrorCode = 0;
};

void FontSetCapacity(FontLibrary& lib, int maxRegistered, int maxLoaded);
void FontForgetAll(FontLibrary& lib);
// Registers the raster fonts of a font file in file order; how many this call
// added, 0 on error.
int FontRegisterFile(FontLibrary& lib, const std::string& fileName);
// Loads fonts chosen by a request string such as "N1/N2" and makes loaded
// font 1 current; returns the number loaded.
int FontLoadByRequest(FontLibrary& lib, std::string_view request);
void FontMakeCurrent(FontLibrary& lib, int n);
void FontSetInk(FontLibrary& lib, int color);
void FontSetRotation(FontLibrary& lib, int direction);
FontInfoRecord FontDescribeCurrent(FontLibrary& lib);
// Width of a text in the current font; -1 when nothing is loaded.
int FontTextWidth(FontLibrary& lib, std::string_view text);
// Draws a text from its first glyph's top-left corner (x, y), which move to
// just after the last glyph; returns the total advance.
int FontDrawString(FontLibrary& lib, Screen& screen, int& x, int& y, std::string_view text);

// The current font for the drawing functions; an empty face when none.
FontFace CurrentFontFace(const FontLibrary& lib);

// Point size and vertical resolution a request matches on a screen of this
// raster; false when the loader knows no resolution for it.
struct RequestResolution {
  int Points = 0, HorizRes = 0, VertRes = 0;
};
bool ResolutionForScreen(int width, int height, int points, RequestResolution& out);

}  // namespace klux
