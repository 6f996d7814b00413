// Each error code's message window, as a table.
#include "graticule/error_catalogue.h"

#include <gtest/gtest.h>

namespace klux {
namespace {

// ParameterErrorFor takes an error code, a projection number and that projection's name, and
// returns the window to show: whether it shows, its text rows and the row it opens at. The cases
// below show the same code getting different wording by projection, file errors getting their own
// layout, and an unknown code still getting a window.
TEST(ErrorCatalogue, CodesGiveTheirWindows) {
  ParameterErrorWindow ok = ParameterErrorFor("GRID OK", 1, "NORMAL MERCATOR");
  EXPECT_FALSE(ok.Show);

  // Projection 29 gets the azimuthal title and a message that ends by row 3 and opens at row 5.
  // Projection 1, with the same code, gets the plain title and one more row of text.
  ParameterErrorWindow perspective = ParameterErrorFor("LAT DIV NOT INTEGER", 29, "VERTICAL PERSPECTIVE");
  EXPECT_EQ(perspective.Texts[0], "AZIMUTHAL PROJECTION ERROR MESSAGE");
  EXPECT_EQ(perspective.Texts[2], "yield an integer when divided into 180 degrees.");
  EXPECT_EQ(perspective.Texts[3], "");
  EXPECT_EQ(perspective.TopRow, 5);

  ParameterErrorWindow plain = ParameterErrorFor("LAT DIV NOT INTEGER", 1, "NORMAL MERCATOR");
  EXPECT_EQ(plain.Texts[0], "ERROR MESSAGE");
  EXPECT_EQ(plain.Texts[3], "number of divisions along the latitude axis.");

  ParameterErrorWindow gnomonic = ParameterErrorFor("OBLIQUE GNOMONIC RANGE", 26, "GNOMONIC");
  EXPECT_EQ(gnomonic.Texts[0], "GNOMONIC ERROR MESSAGE");

  // A missing input file puts its message in the title row, leaves row 1 blank, offers an
  // edit-filename button instead of edit values, and opens higher, at row 3.
  ParameterErrorWindow missing = ParameterErrorFor("INPUT FILE DOES NOT EXIST", 1, "NORMAL MERCATOR");
  EXPECT_EQ(missing.Texts[0], "THE INPUT FILE DOES NOT EXIST!");
  EXPECT_EQ(missing.Texts[1], "");
  EXPECT_EQ(missing.Texts[5], " EDIT FILENAME ");
  EXPECT_EQ(missing.TopRow, 3);

  ParameterErrorWindow mercator = ParameterErrorFor("NORMAL MERCATOR ERROR", 1, "NORMAL MERCATOR");
  EXPECT_EQ(mercator.Texts[1], " You have included the North (90\xF8N) or South (90\xF8S) Pole ");

  // An unrecognised code is still shown, with the plain title, no message text and the edit-values
  // button.
  ParameterErrorWindow unknown = ParameterErrorFor("NO SUCH CODE", 1, "NORMAL MERCATOR");
  EXPECT_TRUE(unknown.Show);
  EXPECT_EQ(unknown.Texts[0], "ERROR MESSAGE");
  EXPECT_EQ(unknown.Texts[1], "");
  EXPECT_EQ(unknown.Texts[5], " EDIT VALUES ");
}

}  // namespace
}  // namespace klux
