// The "SELECTION OF STANDARD PARALLELS" dialog and its notice, reached from
// the Projection menu and from "Standard Parallels" in the Map Design menu.
#include <gtest/gtest.h>

#include "parameter_screen.h"

namespace klux::testing {
namespace {

TEST(ParameterStdParallelsSession, RobinsonHasOnlyTheNotice) {
  const DumpedScreen s = ScreenAfter("<Alt>PR<Esc><Alt>MP");
  EXPECT_FALSE(s.Has("SELECTION OF STANDARD PARALLELS")) << s.All();
  EXPECT_FALSE(s.Has("LATITUDE AND LONGITUDE LIMITS"));
  EXPECT_TRUE(s.RowHas(8, "─ ROBINSON ─")) << s.All();
  EXPECT_TRUE(s.RowHas(10, "│ The projection does not require standard parallels! ")) << s.All();
  EXPECT_TRUE(s.RowHas(12, "< OK >"));
  // Its button closes it and nothing follows.
  const DumpedScreen after = ScreenAfter("<Alt>PR<Esc><Alt>MP<Enter>");
  EXPECT_FALSE(after.Has("ROBINSON")) << after.All();
}

TEST(ParameterStdParallelsSession, ConicFollowsItsLimitsWithTheMapsLimitsBeside) {
  const DumpedScreen s = ScreenAfter("<Alt>PC<Esc>");
  EXPECT_TRUE(s.RowHas(7, "┌─────────── SELECTION OF STANDARD PARALLELS ───────────┐")) << s.All();
  EXPECT_EQ(s.Inner(0, 1, 55), std::string(14, ' ') + "Projection: CONFORMAL CONIC" + std::string(14, ' '));
  EXPECT_EQ(s.Inner(1, 5, 52), "lines.  Press ENTER on < OK > button to exit window.");
  const struct {
    int row;
    const char* line;
  } lines[] = {{7, "                                                    "},
               {8, "       Northernmost latitude of the map   90 00 00 N"},
               {10, "         Northernmost standard parallel?  65 00 00 N"},
               {11, "         Southernmost standard parallel?  35 00 00 S"},
               {13, "       Southernmost latitude of the map   60 00 00 S"}};
  for (const auto& l : lines) EXPECT_EQ(s.Inner(1, l.row, 52), l.line) << l.row;
  EXPECT_EQ(s.Inner(25, 15, 6), "< ok >");
}

TEST(ParameterStdParallelsSession, ChecksOnLeaving) {
  const std::string conic = "<Alt>PD<Esc>";  // equidistant conic from 90 S to 90 N
  const struct {
    const char* name;
    std::string keys;
    std::vector<std::string> lines;
  } cases[] = {
      {"symmetric", conic + "30<Enter>00<Enter>00<Enter>N<Enter>30<Enter>00<Enter>00<Enter>S<Esc>",
       {" The latitudes of the NORTHERN- and SOUTHERNMOST STANDARD ",
        " PARALLELS  cannot be equal, and they cannot be symmetric", " about the equator."}},
      {"equal", conic + "30<Enter>00<Enter>00<Enter>N<Enter>30<Enter>00<Enter>00<Enter>N<Esc>",
       {" The latitudes of the NORTHERN- and SOUTHERNMOST STANDARD "}},
      {"north of the map", "<Alt>PD60<Esc>70<Esc>",
       {" The latitude of the NORTHERNMOST STANDARD PARALLEL must be ",
        " less than that of the NORTHERNMOST LATITUDE of the grid."}},
      {"in the wrong order", conic + "10<Tab>20<Enter>00<Enter>00<Enter>N<Esc>",
       {" The latitude of the NORTHERNMOST STANDARD PARALLEL must be ",
        " greater than that of the SOUTHERNMOST STANDARD PARALLEL."}},
      {"conformal conic at a pole", "<Alt>PC<Esc>90<Esc>",
       {" The latitude of the NORTHERN- or SOUTHERNMOST STANDARD ",
        " PARALLEL cannot be 90 degrees for a LAMBERT CONFORMAL", " CONIC projection."}},
      {"equirectangular at a pole", "<Alt>PE<Esc>90<Esc>",
       {" The latitude of the NORTHERNMOST STANDARD PARALLEL cannot ",
        " be 90 degrees for an EQUIRECTANGULAR projection."}},
  };
  for (const auto& c : cases) {
    const DumpedScreen s = ScreenAfter(c.keys);
    EXPECT_TRUE(s.RowHas(8, " ERROR MESSAGE ")) << c.name << "\n" << s.All();
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_TRUE(s.RowHas(10 + int(i), c.lines[i])) << c.name << i;
    EXPECT_TRUE(s.Has("< EDIT VALUES >")) << c.name;
  }
}

TEST(ParameterStdParallelsSession, SubFieldsOutOfRangeAreTypedAgain) {
  const DumpedScreen s = ScreenAfter("<Alt>PD<Esc>91<Enter>50<Enter>60<Enter>30<Enter><Tab>90<Enter>10<Enter>00<Enter>");
  EXPECT_EQ(s.Inner(1, 10, 52), "         Northernmost standard parallel?  50 30 00 N") << s.All();
  EXPECT_EQ(s.Inner(1, 11, 52), "         Southernmost standard parallel?  90 00 00 N");
  EXPECT_FALSE(s.Has("ERROR MESSAGE"));
}

TEST(ParameterStdParallelsSession, EquirectangularAsksOnlyTheNorthernParallel) {
  const DumpedScreen s = ScreenAfter("<Alt>PE<Esc>");
  EXPECT_EQ(s.Inner(1, 10, 52), "         Northernmost standard parallel?  45 00 00 N") << s.All();
  EXPECT_EQ(s.Inner(1, 11, 52), "         Southernmost standard parallel?  45 00 00 S");
  // The letter is not a sub-field, so the third ENTER reaches "< ok >" and
  // the fourth leaves; the southern parallel mirrors the northern one.
  const DumpedScreen mirrored = ScreenAfter("<Alt>PE<Esc>90<Esc><Enter>30<Enter>15<Enter><Enter><Enter><Alt>MP");
  EXPECT_FALSE(mirrored.Has("ERROR MESSAGE")) << mirrored.All();
  EXPECT_EQ(mirrored.Inner(1, 10, 52), "         Northernmost standard parallel?  30 15 00 N");
  EXPECT_EQ(mirrored.Inner(1, 11, 52), "         Southernmost standard parallel?  30 15 00 S");
  // An "S" typed on "< ok >" changes nothing: Esc leaves with the northern
  // letter as it was.
  const DumpedScreen typed = ScreenAfter("<Alt>PE<Esc>45<Enter>00<Enter>00<Enter>S<Esc><Alt>MP");
  EXPECT_FALSE(typed.Has("ERROR MESSAGE")) << typed.All();
  EXPECT_EQ(typed.Inner(1, 10, 52), "         Northernmost standard parallel?  45 00 00 N");
}

// The lines of a design file that hold the standard parallels: the entries
// of both, the labels of the limits and of the parallels, and the values.
std::vector<std::string> StdParallelLines(const std::string& design) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = design.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(design.substr(at, end - at));
  // They follow the last limits entry, the altitude.
  size_t altitude = 0;
  while (altitude < lines.size() && lines[altitude] != "035840") ++altitude;
  if (altitude + 6 > lines.size()) return {};
  return {lines.begin() + long(altitude) + 1, lines.begin() + long(altitude) + 6};
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The equirectangular map is the same for a parallel north or south of the
// equator; a design that holds it with "S" is read with "N".
TEST(ParameterStdParallelsSession, EquirectangularDesignRecalledWithSouthIsReadNorth) {
  Session saved;
  ASSERT_EQ(saved.RunKeys("<Alt>PE<Esc>30<Enter>15<Enter>00<Enter><Enter><Alt>MVE.CNF<Enter><Enter>").status, 0);
  const std::string north = saved.ReadFile("E.CNF");
  const std::vector<std::string> northLines = StdParallelLines(north);
  ASSERT_EQ(northLines.size(), 5u) << north;
  ASSERT_EQ(northLines[0], "30,15,00,N");
  ASSERT_EQ(northLines[3], "30 15 00 N,30 15 00 S");
  ASSERT_EQ(northLines[4].rfind(" 30.25 -30.25 ", 0), 0u) << northLines[4];
  // The same design with the parallel given as southern.
  std::string south = Replaced(north, "\r\n30,15,00,N\r\n", "\r\n30,15,00,S\r\n");
  south = Replaced(south, "\r\n30 15 00 N,30 15 00 S\r\n", "\r\n30 15 00 S,30 15 00 N\r\n");
  south = Replaced(south, "\r\n 30.25 -30.25 ", "\r\n-30.25  30.25 ");

  // Read and saved again at once (over itself), it is the northern design.
  Session resaved;
  resaved.WriteFile("E.CNF", south);
  ASSERT_EQ(resaved.RunKeys("<Alt-M>R<End><Enter><Alt>MV<Enter><Tab><Enter><Enter>").status, 0);
  EXPECT_EQ(StdParallelLines(resaved.ReadFile("E.CNF")), northLines);

  // The parallels accepted once keep the recalled ones from being proposed
  // afresh: the dialog shows the recalled parallel, northern, and three
  // ENTERs reach "< ok >" with nothing to refuse.
  Session s;
  s.WriteFile("E.CNF", south);
  const std::string recalled = "<Alt>PE<Esc><Esc><Alt-M>R<End><Enter><Alt>MP";
  ASSERT_EQ(s.RunKeys(recalled + "<Cells d.txt><Enter><Enter><Enter><Enter><Cells c.txt>").status, 0);
  const DumpedScreen dialog{s.CellRows("d.txt")};
  EXPECT_EQ(dialog.Inner(1, 10, 52), "         Northernmost standard parallel?  30 15 00 N") << dialog.All();
  EXPECT_EQ(dialog.Inner(1, 11, 52), "         Southernmost standard parallel?  30 15 00 S");
  const DumpedScreen left{s.CellRows("c.txt")};
  EXPECT_FALSE(left.Has("ERROR MESSAGE")) << left.All();
  EXPECT_FALSE(left.Has("SELECTION OF STANDARD PARALLELS")) << left.All();
}

// Parallels south of the equator on a conic, recalled when the
// equirectangular's were accepted last, are kept when the equirectangular is
// chosen: the dialog opens with the northern one as "N".
TEST(ParameterStdParallelsSession, SouthernParallelsOpenNorthernOnTheEquirectangular) {
  Session conic;
  ASSERT_EQ(conic.RunKeys("<Alt>PD<Esc>10<Enter>00<Enter>00<Enter>S<Enter>30<Enter>00<Enter>00<Enter>S<Esc>"
                          "<Alt>MVC.CNF<Enter><Enter>")
                .status,
            0);
  const std::string design = conic.ReadFile("C.CNF");
  ASSERT_EQ(StdParallelLines(design).size(), 5u) << design;
  ASSERT_EQ(StdParallelLines(design)[0], "10,00,00,S");

  Session s;
  s.WriteFile("C.CNF", design);
  const std::string chosen = "<Alt>PE<Esc><Esc><Alt-M>R<End><Enter><Alt>PE<Esc>";
  ASSERT_EQ(s.RunKeys(chosen + "<Cells d.txt><Enter><Enter><Enter><Enter><Alt>MP<Cells c.txt>").status, 0);
  const DumpedScreen opened{s.CellRows("d.txt")};
  EXPECT_EQ(opened.Inner(1, 10, 52), "         Northernmost standard parallel?  10 00 00 N") << opened.All();
  const DumpedScreen again{s.CellRows("c.txt")};
  EXPECT_FALSE(again.Has("ERROR MESSAGE")) << again.All();
  EXPECT_EQ(again.Inner(1, 10, 52), "         Northernmost standard parallel?  10 00 00 N") << again.All();
  EXPECT_EQ(again.Inner(1, 11, 52), "         Southernmost standard parallel?  10 00 00 S");
}

TEST(ParameterStdParallelsSession, KeptForConicsProposedAgainAcrossTheEquirectangular) {
  const std::string accepted = "<Alt>PD<Esc>50<Tab>20<Enter>00<Enter>00<Enter>N<Esc>";
  const DumpedScreen kept = ScreenAfter(accepted + "<Alt>MP");
  EXPECT_EQ(kept.Inner(1, 10, 52), "         Northernmost standard parallel?  50 00 00 N") << kept.All();
  EXPECT_EQ(kept.Inner(1, 11, 52), "         Southernmost standard parallel?  20 00 00 N");
  // "Map Boundaries" leads on to them too.
  const DumpedScreen viaBoundaries = ScreenAfter(accepted + "<Alt>MM<Esc>");
  EXPECT_EQ(viaBoundaries.Inner(1, 10, 52), "         Northernmost standard parallel?  50 00 00 N");

  // The equirectangular reads them as one latitude; back on the conic they
  // are proposed from the limits again (90 S to 90 N: 60 N and the equator).
  const DumpedScreen proposed = ScreenAfter(accepted + "<Alt>PE<Esc><Esc><Alt>PD<Esc>");
  EXPECT_EQ(proposed.Inner(1, 10, 52), "         Northernmost standard parallel?  60 00 00 N") << proposed.All();
  EXPECT_EQ(proposed.Inner(1, 11, 52), "         Southernmost standard parallel?  00 00 00 N");
}

TEST(ParameterStdParallelsSession, KeptAcrossTheFirstChoiceOfAnotherProjection) {
  // The first Robinson map starts its limits afresh but leaves the conic's
  // parallels alone.
  const std::string accepted = "<Alt>PD<Esc>50<Tab>20<Enter>00<Enter>00<Enter>N<Esc>";
  const DumpedScreen back = ScreenAfter(accepted + "<Alt>PR<Esc><Alt>PD<Esc>");
  EXPECT_FALSE(back.Has("ERROR MESSAGE")) << back.All();
  EXPECT_EQ(back.Inner(1, 10, 52), "         Northernmost standard parallel?  50 00 00 N") << back.All();
  EXPECT_EQ(back.Inner(1, 11, 52), "         Southernmost standard parallel?  20 00 00 N");
}

TEST(ParameterStdParallelsSession, AcceptedParallelsShapeTheNextRun) {
  Session edited;
  RunResult r = edited.RunKeys("<Alt>PA<Esc>50<Tab>20<Enter>00<Enter>00<Enter>N<Esc><Alt>R<Enter><Shot a.png>");
  EXPECT_EQ(r.status, 0) << r.err;
  Session proposed;
  proposed.RunKeys("<Alt>PA<Esc><Esc><Alt>R<Enter><Shot a.png>");
  EXPECT_NE(edited.ReadFile("a.png"), proposed.ReadFile("a.png"));
  EXPECT_FALSE(edited.ReadFile("a.png").empty());
}

}  // namespace
}  // namespace klux::testing
