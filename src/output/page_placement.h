// Where a printed map goes on the page: printer kinds, placement in inches and in dots.
#pragma once
#include <string>
#include <string_view>

#include "model/video_word.h"

namespace klux {

// Printer kinds as PrinterType stores them.
enum class PrinterKind { None = 1, Epson9Pin = 2, Epson24Pin = 3, Laser = 4 };

// The map's place on a letter-size page, in hundredths of an inch.
struct PagePlacement {
  int Top = 0, Left = 0, Width = 0, Height = 0;
};

// The same in printer dots, as the printing routines take it.
struct PrintBox {
  int Left = 0, Top = 0, Height = 0, Width = 0;
};

// How much taller than wide a screen pixel looks on a 4:3 picture, by the
// display word; the printed map's height is corrected by it.
double PixelAspect(Video videoWord);

// A 6-inch-wide map centred on the page, its height following the map area's
// shape on the screen.
PagePlacement DefaultPlacement(int maxX, int mapAreaHeight, double aspect);

// Printer dots per hundredth of an inch, across and down.
struct DotFactors {
  double Horizontal = 0, Vertical = 0;
};
DotFactors DotFactorsOf(PrinterKind kind);

PrintBox PlacementInDots(const PagePlacement& placement, PrinterKind kind);

// A length in inches as the placement window shows it: four characters,
// one decimal, a leading blank shown as "0" (1.25 -> "01.3", 6 -> "06.0").
std::string InchesText(double inches);

// What the user typed into a placement field, with its third character
// forced to "." (so "0612" means 06.2 inches). LeadingNumber then reads it.
std::string WithDecimalPoint(std::string text);

}  // namespace klux
