// A running count drawn cell by cell as it changes leaves the screen and the
// cell records exactly as drawing the whole text every time does.
#include "platform/changing_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/screen.h"
#include "platform/text_cells.h"
#include "platform/video_mode.h"

namespace klux {
namespace {

struct Display {
  Screen screen;
  TextLayer text;
  Display(const char* word, int glyphHeight) : screen(*ModeForWord(word)), text(screen, GlyphSet(glyphHeight)) {}
};

bool SameRows(const Display& a, const Display& b, int rows) {
  for (int y = 0; y < rows * a.text.CharHeight(); ++y)
    for (int x = 0; x < a.screen.Width(); ++x)
      if (a.screen.At(x, y) != b.screen.At(x, y)) return false;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < a.text.Cols(); ++col)
      if (!(a.text.GetCell(col, row) == b.text.GetCell(col, row))) return false;
  return true;
}

TEST(ChangingText, CountsAsWholeTextWouldDrawThem) {
  const struct {
    const char* word;
    int glyphHeight;
  } modes[] = {{"VGA", 14}, {"EGA", 14}, {"EGAMONO", 14}, {"CGA", 8}, {"HGC", 14}};
  for (const auto& m : modes) {
    Display whole(m.word, m.glyphHeight), changing(m.word, m.glyphHeight);
    const int col = whole.text.Cols() - 12;
    const uint8_t attr = 0x1E;
    for (Display* d : {&whole, &changing}) d->text.PutText(0, 0, std::string(size_t(whole.text.Cols()), '.'), 0x70);
    ChangingText counter(changing.text, col, 0, attr);
    int32_t count = 0;
    for (int step = 0; step < 3000; ++step) {
      // Mostly the growing count; now and then a shorter text, another line
      // drawn over the counter, or the same text again.
      count += step % 97 == 0 ? 9900 : 100;
      std::string text = " " + std::to_string(count);
      if (step % 311 == 5) text = " 7";
      if (step % 503 == 7) {
        for (Display* d : {&whole, &changing}) d->text.PutText(col - 3, 0, "Reading ", 0x1F);
        counter.Forget();
      }
      whole.text.PutText(col, 0, text, attr);
      counter.Show(text);
      ASSERT_TRUE(SameRows(whole, changing, 1)) << m.word << " at " << text;
    }
    // Cells written over in another attribute are drawn again even unannounced.
    const std::string shown = " " + std::to_string(count);
    for (Display* d : {&whole, &changing}) d->text.PutText(col, 0, shown, 0x4F);
    const std::string last = " " + std::to_string(count);
    whole.text.PutText(col, 0, last, attr);
    counter.Show(last);
    EXPECT_TRUE(SameRows(whole, changing, 1)) << m.word;
  }
}

}  // namespace
}  // namespace klux
