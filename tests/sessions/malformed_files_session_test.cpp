// Boundary files that break their layout, read by the whole program.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

std::string Screen(const Session& s, const std::string& cells) {
  std::string all;
  for (const std::string& row : s.CellRows(cells)) all += row + "\n";
  return all;
}

// A GRF header whose count is negative stops the file there with the read
// error window; the line after it is not drawn, and the program goes on.
TEST(MalformedFilesSession, AGrfHeaderWithANegativeCountStopsItsFile) {
  Session s;
  // Header: minor 01, count -5, major 30 (no feature of the list checked).
  s.WriteFile("ROADS.GRF", std::string("       01    -5   30") + "100000N0200000E   \r\n" + "200000N0300000E   \r\n");
  const std::string keys =
      "<Alt>II<Tab>ROADS.GRF<Enter><Tab><Enter><Enter><Enter>"  // line 2, symbol dialog
      "<Home><Enter>"                                          // the feature list: Proceed
      "<Bksp><Bksp><Bksp><Enter><Enter>"                        // end the list
      "<Alt>R<Enter><Cells e.txt><Enter><Cells a.txt><Shot m.png>";
  const RunResult r = s.RunKeys(keys);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string window = Screen(s, "e.txt");
  EXPECT_NE(window.find("ERROR  63 in Page90!"), std::string::npos) << window;
  EXPECT_NE(s.CellRows("a.txt")[0].find("Input/Output"), std::string::npos) << Screen(s, "a.txt");
}

}  // namespace
}  // namespace klux::testing
