// A PCX image of a screen rectangle, apart from the screen so the encoder is tested on its own.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace klux {

// A PCX image (version 5, run-length encoded) of a rectangle of indexed
// pixels. Two-colour pictures are stored as one bit plane, pictures of up to
// 16 colours as four; the 16-entry palette of the header holds the host
// colours of the indexes.
std::string EncodePcx(const Image& image, int colorCount, const std::array<Rgb, 16>& palette);

// The rectangle (x1, y1)-(x2, y2) of the screen, corners included, in screen
// coordinates whatever the viewport; parts outside the screen read as 0.
Image ScreenRectangle(const Screen& screen, int x1, int y1, int x2, int y2);

}  // namespace klux
