// The paper and ink colours of each scheme.
#include "render/paper_colors.h"

namespace klux {
namespace {

constexpr int kBlue = 1;
constexpr int kLightGray = 7, kDarkGray = 8, kWhite = 15;

}  // namespace

Rgb PaperColors::Paper() const {
  return scheme_ == PaperScheme::Screen ? StandardPalette()[kBlue] : Rgb{255, 255, 255};
}

Rgb PaperColors::Ink(int deviceColor) const {
  int c = deviceColor & 15;
  if (scheme_ == PaperScheme::White) {
    // On white paper white ink vanishes and the bright colours (light grey,
    // light blue to yellow) are too pale to read: they take their dark twins.
    if (c == kWhite) return Rgb{0, 0, 0};
    if (c == kLightGray) c = kDarkGray;
    else if (c >= 9) c -= 8;
  }
  return StandardPalette()[size_t(c)];
}

}  // namespace klux
