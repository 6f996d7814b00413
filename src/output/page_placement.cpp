// Pixel aspects, the default placement and the placement in printer dots.
#include "output/page_placement.h"

#include <cmath>
#include <cstdio>

#include "model/numeric.h"

namespace klux {

double PixelAspect(Video videoWord) {
  if (videoWord == Video::Cga || videoWord == Video::Mcga) return double(2.4f);
  if (videoWord == Video::Hgc) return double(1.5517257f);
  if (videoWord == Video::Ega || videoWord == Video::EgaMono || videoWord == Video::Ega64) return double(1.37143f);
  return 1.0;
}

PagePlacement DefaultPlacement(int maxX, int mapAreaHeight, double aspect) {
  PagePlacement pl;
  pl.Width = 600;
  pl.Height = maxX > 0 ? nint(600.0 * mapAreaHeight / maxX * aspect) : 0;
  pl.Top = nint((1100.0 - pl.Height) / 2.0);
  pl.Left = nint((850.0 - pl.Width) / 2.0);
  return pl;
}

DotFactors DotFactorsOf(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::Epson9Pin:
      return {1.2, 2.16};
    case PrinterKind::Epson24Pin:
      return {1.8, 1.8};
    case PrinterKind::Laser:
      return {3.0, 3.0};
    case PrinterKind::None:
      break;
  }
  return {};
}

PrintBox PlacementInDots(const PagePlacement& pl, PrinterKind kind) {
  const DotFactors f = DotFactorsOf(kind);
  PrintBox box;
  box.Width = nint(pl.Width * f.Horizontal);
  box.Height = nint(pl.Height * f.Vertical);
  box.Left = nint(pl.Left * f.Horizontal);
  box.Top = nint(pl.Top * f.Vertical);
  return box;
}

std::string InchesText(double inches) {
  // The picture "###.#" rounds halves away from zero and marks a number too
  // wide for it with "%"; the last four characters are what is shown.
  const double tenths = std::floor(std::fabs(inches) * 10.0 + 0.5) * (inches < 0 ? -1 : 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%5.1f", tenths / 10.0);
  std::string s = buf;
  if (s.size() > 5) s = "%" + s;
  s = s.substr(s.size() - 4);
  if (s[0] == ' ') s[0] = '0';
  return s;
}

std::string WithDecimalPoint(std::string text) {
  if (text.size() >= 3) text[2] = '.';
  return text;
}

}  // namespace klux
