#pragma once
#include <array>
#include <cstdint>

#include "core/map_design.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"

namespace klux {

// The display a design's texts were placed on: their boxes are in its pixels.
struct TextDisplay {
  int MaxX = 639;
  int MapAreaHeight = 461;
  std::array<uint8_t, 7> TextColorTable{0, 15, 10, 11, 12, 13, 14};  // 1..6 used
};

// A map text as the picture shows it: at the page position the CGM gives its
// box's centre, in the face's point size at the screen's 96 dots per inch
// carried to the page, in its colour on this paper.
PageText PageTextOf(const MapText& text, double extentAspect, const TextDisplay& display, TextFace face,
                    const PaperColors& colors);

}  // namespace klux
