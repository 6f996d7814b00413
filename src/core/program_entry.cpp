/*
 * Runs a display test in place of the program. It reads the command-line word, opens the graphics
 * mode that word names (VGA when none is given) and draws a test picture in graphics and text. It
 * then echoes each key and mouse event on the screen until Esc. The exit status is 1 for a word no
 * mode matches and 0 on Esc.
 */
#include "core/program_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "platform/keys.h"

namespace klux {
namespace {

// A picture that shows every graphics and text operation of the display, in
// the chosen mode, until the start screen takes its place.
void DrawTestPicture(Host& host) {
  Screen& s = host.GetScreen();
  TextLayer& t = host.Text();
  const int w = s.Width(), h = s.Height();
  // Sixteen bands of colours 0 to 15 across the middle: with a width of 640, band c covers pixels
  // c*40 to c*40+39, so the bands touch with no gaps.
  for (int c = 0; c < 16; ++c)
    s.FillRectangle(c * w / 16, h / 2, (c + 1) * w / 16 - 1, h / 2 + h / 8, c);
  s.Rectangle(0, 0, w - 1, h - 1, 15);
  for (int i = 0; i <= 8; ++i) s.Line(w / 2, h / 4, i * (w - 1) / 8, 0, 14);
  s.Line(0, h - 1, w - 1, h * 3 / 4, 12);
  s.Rectangle(w / 8, h * 3 / 4, w / 4, h - 8, 11);
  s.FloodFill(w / 8 + 2, h * 3 / 4 + 2, 9, 11);
  const std::string title = " KARTOLUX display test: " + std::string(s.Mode().word) + " ";
  t.PutText((t.Cols() - int(title.size())) / 2, 1, title, 0x70);
  t.PutText(2, t.Rows() - 2, " Esc: leave ", 0x1F);
  std::string chars;
  for (int c = 176; c < 224; ++c) chars += char(c);
  t.PutText(2, 3, chars, 0x17);
}

}  // namespace

int RunProgram(Host& host) {
  std::string word;
  // Upper-cased and trimmed of blanks, so " ega " becomes "EGA"; a tail of blanks alone becomes
  // empty and then falls back to "VGA".
  for (char c : host.Options().CommandTail()) word += char(std::toupper(static_cast<unsigned char>(c)));
  word.erase(0, word.find_first_not_of(' '));
  word.erase(word.find_last_not_of(' ') + 1);
  if (word.empty()) word = "VGA";
  auto mode = ModeForWord(word);
  if (!mode) {
    std::fprintf(stdout, "The command line parameter typed after KLUX is not valid!\n");
    return 1;
  }
  // These modes get the 8-row character cell and all others 14, the two heights the program's
  // glyph set is drawn for.
  const bool small = mode->kind == ModeKind::Cga || mode->kind == ModeKind::Mcga || mode->kind == ModeKind::Hgc;
  host.SetMode(*mode, small ? 8 : 14);
  DrawTestPicture(host);
  // Echo what arrives, so keys and clicks can be seen reaching the program.
  for (;;) {
    InputEvent e = host.Term().WaitEvent();
    if (e.kind == InputEvent::Kind::Key && e.key == key::Esc) return 0;
    std::string echo = e.kind == InputEvent::Kind::Key
                           ? " key " + std::to_string(e.key)
                           : " mouse " + std::to_string(e.x) + " " + std::to_string(e.y) + " buttons " +
                                 std::to_string(e.buttons);
    // Padding to 40 wipes what was left of a longer echo before it.
    echo.resize(40, ' ');
    host.Text().PutText(2, host.Text().Rows() - 4, echo, 0x70);
  }
}

}  // namespace klux
