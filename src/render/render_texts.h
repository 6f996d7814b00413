// The display a render stands for, and map texts as the picture shows them.
#pragma once
#include <array>
#include <cstdint>

#include "model/display_setup.h"
#include "model/map_design.h"
#include "output/text_page_position.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "render/render_fonts.h"

namespace klux {

// The display a design is drawn for: its colours, and the pixels its texts
// were placed in. The batch render stands for the VGA screen.
struct RenderDisplay {
  Video VideoWord = Video::Vga;
  DisplayGeometry Geometry = GeometryFor(Video::Vga);
  ColorSet Colors = ColorSetFor(Video::Vga);
};

// A map text as the picture shows it: at the page position the CGM gives its
// box's centre, in the face's point size at the screen's 96 dots per inch
// carried to the page, in its colour on this paper.
PageText PageTextOf(const MapText& text, const TextPagePosition& pos, double extentAspect,
                    const RenderDisplay& display, TextFace face, const PaperColors& colors);

}  // namespace klux
