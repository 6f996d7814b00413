// The start screen's logo, texts and help line.
#include "ui/start_screen.h"

#include "ui/program.h"

namespace klux {
namespace {

// KARTOLUX in box-drawing letters inside a double frame, rows 2 to 9.
const char* const kLogo[] = {
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA                                         \xBA",
    "\xBA  \xCB\xC9\xCD \xC9\xCD\xBB \xCB\xCD\xBB \xC9\xCB\xBB \xC9\xCD\xBB \xCB   \xCB \xCB \xCD\xBB \xCB       \xBA",
    "\xBA  \xCC\xCA\xBB \xCC\xCD\xB9 \xCC\xCB\xBC  \xBA  \xBA \xBA \xBA   \xBA \xBA \xC9\xCA\xCB\xBC       \xBA",
    "\xBA  \xCA \xCA \xCA \xCA \xCA\xC8\xCD  \xCA  \xC8\xCD\xBC \xCA\xCD\xBC \xC8\xCD\xBC \xCA \xC8\xCD       \xBA",
    "\xBA                                         \xBA",
    "\xBA \xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4 map projections "
    "\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5 \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
};

}  // namespace

std::unique_ptr<Window> DrawStartScreen(Program& p) {
  WindowKit& kit = *p.Kit;
  const int rows = p.Text().Rows(), cols = p.Text().Cols();
  // The window spans the whole text screen, its rows and columns read from the text layer rather
  // than fixed at 80 by 25.
  auto window = std::make_unique<Window>(kit, TextRect{1, 1, cols, rows}, 0, p.Colors.Screen());
  // The scope lasts until the function returns, so every text below is drawn inside it before the
  // window is handed back.
  WindowKit::DrawScope hidden(kit);
  // The layout's rows and columns are counted from the geometry's offsets, so the 80 by 25 layout
  // keeps its shape wherever the display mode puts it.
  const int top = p.Geometry.ScreenTopRow, left = p.Geometry.ScreenLeftCol;
  const uint8_t normal = p.Colors.Screen(), highlight = p.Colors.ScreenHighlight();
  // The eight logo rows land on layout rows 2 to 9.
  for (int i = 0; i < 8; ++i) window->PrintCentered(top + 2 + i, kLogo[i], normal);
  window->PrintCentered(top + 12, "KARTOLUX version 1.30", normal);
  window->PrintCentered(top + 13, "An interactive program for world and regional maps", normal);
  window->PrintCentered(top + 14, "in thirteen projections", normal);
  // The default world map, from the start directory or the program's own.
  if (p.Dos.FileExists(p.Design.InputFiles[1].Name)) {
    // Only when the default map file is found does the screen offer the keys that draw it at once.
    window->PrintCentered(top + 16, "Questions and comments are welcome at the KARTOLUX developers.", normal);
    window->PrintCentered(top + 20, "To draw the default world map: press Alt, then R, then Enter", highlight);
  } else {
    // These two long lines start at the layout's left column instead of being centred.
    window->Print(left, top + 17,
                  "The default map file, KLUX4.MAP, is not in the current directory.  To draw the",
                  highlight);
    window->Print(left, top + 18, "default world map, you must specify the path and filename of KLUX4.MAP.",
                  highlight);
    window->PrintCentered(top + 20, "To enter the path and filename of the file you wish to plot:", highlight);
    window->PrintCentered(top + 21, "press Alt, then I, then I again.", highlight);
  }
  // The help line ignores the offsets: it sits at column 0 on the screen's last row, not at the
  // bottom of the centred layout.
  window->Print(0, rows - 1, kStartHelpLine, normal);
  return window;
}

}  // namespace klux
