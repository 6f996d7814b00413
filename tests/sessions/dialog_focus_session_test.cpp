// The item with the focus stands out in the dialogs of every display mode,
// also where the focus colours fold into the normal ones.
#include <gtest/gtest.h>

#include <map>

#include "png_pixels.h"
#include "session.h"
#include "support/cell_text.h"

namespace klux::testing {
namespace {

// The colour most pixels of `length` text cells from (col, row) have: the
// cells' background.
uint32_t Background(const RgbImage& img, int charHeight, int col, int row, int length) {
  std::map<uint32_t, int> counts;
  for (int y = row * charHeight; y < (row + 1) * charHeight; ++y)
    for (int x = col * 8; x < (col + length) * 8; ++x) {
      const uint8_t* p = &img.rgb[(size_t(y) * size_t(img.width) + size_t(x)) * 3];
      ++counts[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
    }
  uint32_t best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) best = colour, most = n;
  return best;
}

TEST(DialogFocusSession, PrinterListShowsItsCurrentRowOnEveryDisplay) {
  // The list opens on Proceed; Lpt2 is a row without the focus.
  for (const char* word : {"CGA", "MCGA", "HGC", "EGAMONO", "EGA64", "VGA"}) {
    Session s;
    RunResult r = s.RunKeys("<Alt>IS<Shot p.png><Cells p.txt>", {word});
    ASSERT_EQ(r.status, 0) << word << r.err;
    const RgbImage img = ReadPng(s.Path("p.png").string());
    const auto rows = s.CellRows("p.txt");
    ASSERT_TRUE(img.Ok() && !rows.empty()) << word;
    const int charHeight = img.height / int(rows.size());
    int proceedRow = -1, lptRow = -1;
    for (int i = 0; i < int(rows.size()); ++i) {
      if (LastColumnOf(rows[size_t(i)], "Proceed") > 40) proceedRow = i;
      if (LastColumnOf(rows[size_t(i)], "Lpt2") > 40) lptRow = i;
    }
    ASSERT_GE(proceedRow, 0) << word;
    ASSERT_GE(lptRow, 0) << word;
    const int col = LastColumnOf(rows[size_t(proceedRow)], "Proceed");
    const uint32_t focus = Background(img, charHeight, col, proceedRow, 7);
    const uint32_t normal = Background(img, charHeight, LastColumnOf(rows[size_t(lptRow)], "Lpt2"), lptRow, 4);
    EXPECT_NE(focus, normal) << word;
  }
}

}  // namespace
}  // namespace klux::testing
