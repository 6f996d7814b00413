// Carrying a map text's screen box and size to the page.
#include "render/render_texts.h"

#include <algorithm>


namespace klux {
namespace {

// Every display's fonts are made for 96 dots per inch across.
constexpr double kScreenDotsPerInch = 96.0;

}  // namespace

PageText PageTextOf(const MapText& text, const TextPagePosition& pos, double extentAspect,
                    const RenderDisplay& display, TextFace face, const PaperColors& colors) {
  // The same factor that carries the box's centre from pixels to the page.
  const double pageWidthOfScreen = extentAspect > 0.75 ? 3206.94 : 3080.0;
  const double pagePerPixel = pageWidthOfScreen / std::max(1, display.Geometry.MaxX);
  PageText out;
  out.Text = text.Text;
  out.CenterX = pos.X;
  out.CenterY = pos.Y;
  out.EmSize = TextPointSize(face, text.Size) * kScreenDotsPerInch / 72.0 * pagePerPixel;
  out.Angle = text.Angle;
  out.FontFamilies = CssFontFamilies(face);
  // A colour of no entry takes the screen's top-left pixel: the paper.
  out.Color = text.Color >= 1 && text.Color <= 6 ? colors.Ink(display.Colors.TextColorTable[size_t(text.Color)])
                                                  : colors.Paper();
  return out;
}

}  // namespace klux
