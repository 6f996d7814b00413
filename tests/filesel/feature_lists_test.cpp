// The three feature lists on a started VGA program: where everything
// stands, which keys toggle and confirm, what Proceed, Esc and a click
// outside leave in the slot, and which list a file's extension opens.
#include "filesel/feature_choice.h"
#include "filesel/file_name_dialog.h"
#include "mapdata/feature_selection.h"
#include "platform/cp437.h"
#include "support/started_program.h"

namespace klux::testing {
namespace {

// Every list's frame starts at column 6 and row 5, 4 rows down on VGA:
// 0-based column 5, row 8, so inner cells start at column 6, row 9.
std::string Inner(const std::vector<std::string>& rows, int col, int row, int length) {
  const size_t r = size_t(9 + row);
  return r < rows.size() ? CellText(rows[r], 6 + col, length) : std::string();
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return Utf8(text);
}

TEST(FeatureLists, MwdbLayout) {
  StartedProgram s("<Cells 1><Esc>");
  ASSERT_TRUE(s.Run([](Program& p) { SelectMwdbFeatures(p, 1); }));
  const auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 30u);
  EXPECT_EQ(CellText(rows[8], 5, 1), Utf8("\xDA"));
  EXPECT_EQ(CellText(rows[8], 67, 1), Utf8("\xBF"));
  EXPECT_EQ(CellText(rows[22], 5, 1), Utf8("\xC0"));  // bottom on row 19 + 4
  EXPECT_NE(rows[8].find(" SELECT MICRO WORLD DATA BANK II FEATURES "), std::string::npos);
  const std::pair<int, const char*> help[] = {
      {1, "Various geographical features from Micro"},
      {2, "World Data Bank II files may be plotted."},
      {3, "The defaults plot all features."},
      {5, "Move through the list box with the up (\x18)"},
      {6, "and down (\x19) cursor keys.  Toggle features"},
      {7, "on/off with the SPACE BAR or ENTER key."},
      {8, "Features marked by a check (\xFB) will be"},
      {9, "plotted."},
      {11, "Pressing ENTER when Proceed is highlighted"},
      {12, "will select the checkmarked features."},
  };
  for (const auto& [row, text] : help) EXPECT_EQ(Inner(rows, 1, row, int(strlen(text))), Utf8(text)) << row;
  const char* list[] = {"\xFB Coastlines", "\xFB Islands", "\xFB Lakes",     "\xFB Rivers", "\xFB Countries", "",
                        "\xFB U.S.A.",     "\xFB Canada",  "\xFB Australia", "",            "  Proceed"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Inner(rows, 45, 1 + i, 13), Padded(list[i], 13)) << i;
  EXPECT_EQ(Inner(rows, 58, 1, 2), "  ");  // the box is 13 columns wide
}

TEST(FeatureLists, WdbAndDlgLayout) {
  struct Case {
    const FeatureListRecord* list;
    const char* title;
    std::vector<std::string> top;     // rows 0 to 11 as first shown
    std::vector<std::string> bottom;  // the last 12 rows after End
  };
  const Case cases[] = {
      {&kWdbFeatureList,
       " SELECT WORLD DATA BANK II FEATURES ",
       {"  Proceed", "", "\xFB International Boundaries", "  Indefinite or in dispute", "  Separation line, land",
        "  Separation line, sea", "  Separation line, islands", "  Continental Shelf, Persian Gulf",
        "  Demilitarized zone, Israel", "  No defined boundary", "", "\xFB Coastlines, Islands, Lakes"},
       {"  Intermittent rivers, medium", "  Intermittent rivers, small", "  Canals", "  Canals, small",
        "  Canals, irrigation", "", "\xFB U.S. States", "\xFB Canadian Provinces", "  Boundaries in Great Lakes",
        "\xFB Australian States", "\xFB Scotland and Wales"}},
      {&kDlgFeatureList,
       " SELECT USGS DIGITAL LINE GRAPH FEATURES ",
       {"  Proceed", "", "\xFB River, double line, shoreline", "  River, double line, centerline",
        "  River, perennial,        <30 km", "  River, perennial,       <100 km",
        "\xFB River, perennial,       <350 km", "\xFB River, perennial,      >=350 km",
        "  River, intermittent,     <30 km",
        "  River, intermittent,    <100 km", "  River, intermittent,    <350 km", "  River, intermittent,   >=350 km"},
       {"  Indian reservation       <20 km", "  Indian reservation      >=20 km", "  Indian reservation closure line",
        "", "  Military reservation    <405 ha", "  Military reservation   >=405 ha", "  Mil. reservation closure line",
        "", "  Alaska pipeline"}},
  };
  for (const Case& c : cases) {
    StartedProgram s("<Cells 1><End><Cells 2><Esc>");
    ASSERT_TRUE(s.Run([&](Program& p) { SelectCodedFeatures(p, *c.list, 1); }));
    const auto rows = s.Dump(1);
    ASSERT_GT(rows.size(), 30u);
    EXPECT_NE(rows[8].find(c.title), std::string::npos) << c.title;
    EXPECT_EQ(CellText(rows[8], 70, 1), Utf8("\xBF"));
    EXPECT_EQ(CellText(rows[22], 70, 1), Utf8("\xD9"));
    const std::pair<int, const char*> help[] = {
        {1, "Move through list box with"}, {2, "up and down cursor keys."}, {3, "Toggle features on and off"},
        {4, "with the SPACE BAR or"},      {5, "ENTER key."},               {7, "Features marked by a check"},
        {8, "(\xFB) will be plotted."},    {10, "Press ENTER when Proceed"}, {11, "is highlighted to select"},
        {12, "the checked features."}};
    for (const auto& [row, text] : help) EXPECT_EQ(Inner(rows, 1, row, int(strlen(text))), Utf8(text)) << row;
    for (size_t i = 0; i < c.top.size(); ++i) EXPECT_EQ(Inner(rows, 28, 1 + int(i), 34), Padded(c.top[i], 34)) << i;
    EXPECT_EQ(Inner(rows, 28, 13, 1), Utf8("\xC4"));  // 12 rows shown, the frame right below
    const auto scrolled = s.Dump(2);
    const int first = 12 - int(c.bottom.size());
    for (size_t i = 0; i < c.bottom.size(); ++i)
      EXPECT_EQ(Inner(scrolled, 28, 1 + first + int(i), 34), Padded(c.bottom[i], 34)) << c.title << i;
  }
}

struct ToggleCase {
  const char* keys;
  int16_t maskBefore;
  std::array<int16_t, 9> featuresBefore;  // the marks the list starts with
  int16_t mask;
  std::array<int16_t, 9> features;
};

TEST(FeatureLists, MwdbStoresOnProceedOnly) {
  constexpr int16_t kCoastAndLakes = 2 + 64;
  constexpr std::array<int16_t, 9> kAllRows{}, kCoastAndLakesRows{0, 1, 0, 1, 1, 0, 1, 1, 1};
  const ToggleCase cases[] = {
      // Rivers by SPACE, Countries by ENTER, then Proceed.
      {"<Down><Down><Down><Space><Down><Enter><End><Enter>", 510, kAllRows, 378, {0, 0, 0, 1, 1, 0, 0, 0, 0}},
      // Twice toggled is checked again; ENTER on Proceed with every row checked.
      {"<Space><Space><End><Enter>", 510, kAllRows, 510, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // The separators are passed over: five Downs from Coastlines reach U.S.A.
      {"<Down><Down><Down><Down><Down><Space><Down><Space><Down><Space><Down><Enter>", 510, kAllRows,
       510 - 16 - 8 - 256, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
      // Proceed starts from the marks shown: the unchecked rows stay out.
      {"<Down><Space><End><Enter>", kCoastAndLakes, kCoastAndLakesRows, 2 + 32 + 64, {0, 0, 0, 1, 1, 0, 1, 1, 1}},
      // Esc after toggling keeps the old selection.
      {"<Space><Down><Space><Esc>", kCoastAndLakes, kCoastAndLakesRows, kCoastAndLakes, kCoastAndLakesRows},
      // SPACE on Proceed confirms nothing.
      {"<Space><End><Space><Esc>", kCoastAndLakes, kCoastAndLakesRows, kCoastAndLakes, kCoastAndLakesRows},
      // A newly named file draws nothing (mask 0) but shows every row
      // checked: Proceed as shown stores every class.
      {"<End><Enter>", 0, kAllRows, 510, kAllRows},
      {"<Esc>", 0, kAllRows, 0, kAllRows},
      // The marks, not the mask, are what Proceed starts from.
      {"<End><Enter>", 510, kCoastAndLakesRows, kCoastAndLakes, kCoastAndLakesRows},
  };
  for (const ToggleCase& c : cases) {
    StartedProgram s(c.keys);
    InputFileSlot& slot = s.p.Design.InputFiles[3];
    slot.MwdbMask = c.maskBefore;
    slot.MwdbFeatures = c.featuresBefore;
    ASSERT_TRUE(s.Run([](Program& p) { SelectMwdbFeatures(p, 3); })) << c.keys;
    EXPECT_EQ(slot.MwdbMask, c.mask) << c.keys;
    EXPECT_EQ(slot.MwdbFeatures, c.features) << c.keys;
  }
}

TEST(FeatureLists, MarksShowAgain) {
  // Rivers off and Proceed; then Coastlines off and Esc; then look.
  StartedProgram s("<Down><Down><Down><Space><End><Enter>" "<Space><Esc>" "<Cells 1><Esc>");
  ASSERT_TRUE(s.Run([](Program& p) {
    for (int i = 0; i < 3; ++i) SelectMwdbFeatures(p, 1);
  }));
  EXPECT_EQ(s.p.Design.InputFiles[1].MwdbMask, 510 - 128);
  const auto rows = s.Dump(1);
  EXPECT_EQ(Inner(rows, 45, 1, 12), Utf8("\xFB Coastlines"));
  EXPECT_EQ(Inner(rows, 45, 4, 8), "  Rivers");
  EXPECT_EQ(Inner(rows, 45, 5, 11), Utf8("\xFB Countries"));
}

TEST(FeatureLists, WdbAndDlgStoreTheirFlags) {
  // From Proceed: Down to the first feature, toggle it, and the one after
  // by SPACE; Home and ENTER on Proceed.
  const char* proceed = "<Down><Enter><Down><Space><Home><Enter>";
  {
    StartedProgram s(proceed);
    ASSERT_TRUE(s.Run([](Program& p) { SelectCodedFeatures(p, kWdbFeatureList, 1); }));
    const auto& wdb = s.p.Design.InputFiles[1].WdbFeatures;
    EXPECT_EQ(wdb[1], 0);   // was drawn
    EXPECT_EQ(wdb[2], -1);  // was not
    EXPECT_EQ(wdb[9], -1);  // untouched rows keep their marks
    EXPECT_EQ(wdb[3], 0);
  }
  {
    StartedProgram s(proceed);
    ASSERT_TRUE(s.Run([](Program& p) { SelectCodedFeatures(p, kDlgFeatureList, 2); }));
    const auto& dlg = s.p.Design.InputFiles[2].DlgFeatures;
    EXPECT_EQ(dlg[1], -1);
    EXPECT_EQ(dlg[2], -1);
    for (int f = 3; f <= 80; ++f) EXPECT_EQ(dlg[size_t(f)], 0) << f;
  }
  // A new file's lists show nothing checked; Esc keeps it so.
  for (const FeatureListRecord* list : {&kWdbFeatureList, &kDlgFeatureList}) {
    StartedProgram s("<Cells 1><Down><Space><Esc>");
    ASSERT_TRUE(s.Run([&](Program& p) { SelectCodedFeatures(p, *list, 2); }));
    const auto rows = s.Dump(1);
    for (int r = 1; r <= 12; ++r) EXPECT_NE(Inner(rows, 28, r, 1), Utf8("\xFB")) << r;
    for (int16_t flag : s.p.Design.InputFiles[2].WdbFeatures) EXPECT_EQ(flag, 0);
    for (int16_t flag : s.p.Design.InputFiles[2].DlgFeatures) EXPECT_EQ(flag, 0);
  }
}

TEST(FeatureLists, ClickOutsideLeavesLikeEsc) {
  StartedProgram s("<Space><End><Click 4 470><Cells 1>", "VGA", true);
  ASSERT_TRUE(s.Run([](Program& p) { SelectMwdbFeatures(p, 1); }));
  EXPECT_EQ(s.p.Design.InputFiles[1].MwdbMask, 510);
  for (const auto& row : s.Dump(1)) EXPECT_EQ(row.find("FEATURES"), std::string::npos);  // closed
}

TEST(FeatureLists, ClosingGivesTheScreenBack) {
  StartedProgram s("<Cells 1>x<Down><Space><Home><Enter><Cells 2>x");
  ASSERT_TRUE(s.Run([](Program& p) {
    p.Kit->WaitKey();
    SelectCodedFeatures(p, kDlgFeatureList, 1);
    p.Kit->WaitKey();
  }));
  EXPECT_EQ(s.Dump(2), s.Dump(1));
  EXPECT_EQ(s.p.Design.InputFiles[1].DlgFeatures[1], 0);
}

TEST(FeatureLists, SlotOutOfRangeOpensNothing) {
  StartedProgram s("<Cells 1>");
  const MapDesign before = s.p.Design;
  EXPECT_FALSE(s.Run([](Program& p) {
    for (int slot : {0, 10, -1}) {
      SelectMwdbFeatures(p, slot);
      SelectCodedFeatures(p, kWdbFeatureList, slot);
      SelectCodedFeatures(p, kDlgFeatureList, slot);
    }
    p.Kit->WaitKey();
  }));
  for (const auto& row : s.Dump(1)) EXPECT_EQ(row.find("FEATURES"), std::string::npos);
  EXPECT_EQ(s.p.Design.InputFiles[1].MwdbMask, before.InputFiles[1].MwdbMask);
}

// A name's extension chooses its feature list (FeatureListFor), and the
// list shown is that one, whatever the name's case, folder or trailing
// blanks.
TEST(FeatureChoice, ExtensionOpensItsList) {
  constexpr const char* kMwdb = "SELECT MICRO WORLD DATA BANK II FEATURES";
  constexpr const char* kWdb = "SELECT WORLD DATA BANK II FEATURES";
  constexpr const char* kDlg = "SELECT USGS DIGITAL LINE GRAPH FEATURES";
  struct Case {
    const char* file;
    const char* title;  // nullptr: no list
  } const cases[] = {
      {"C:\\WORLD.MAP", kMwdb}, {"C:\\KLUX4.MAP", kMwdb},    {"a.map  ", kMwdb},   {"C:\\A.ALL", kMwdb},
      {"C:\\A.cci", kMwdb},     {"C:\\WDCOAST.PKD", kWdb},   {"C:\\A.PKV", kWdb},  {"C:\\A.GRF", kDlg},
      {"C:\\A.GRV", kDlg},      {"C:\\A.PNT", nullptr},      {"C:\\A.MP1", nullptr}, {"C:\\A.DAT", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const FeatureListRecord* list = FeatureListFor(c.file);
    EXPECT_EQ(list ? list->Title : std::string_view(), c.title ? std::string_view(c.title) : std::string_view())
        << c.file;
    // The list, when there is one, ends on Esc; the key read after it ends
    // the script.
    StartedProgram s("<Cells 1><Esc>");
    s.Run([&](Program& p) {
      SelectFeaturesForFile(p, 2, c.file);
      p.Kit->WaitKey();
    });
    const auto rows = s.Dump(1);
    ASSERT_GT(rows.size(), 8u);
    if (c.title) EXPECT_NE(rows[8].find(c.title), std::string::npos) << c.file;
    else
      for (const auto& row : rows) EXPECT_EQ(row.find("FEATURES"), std::string::npos) << c.file;
  }
}

// The input file dialog opens the list of a file's kind for its line, after
// the symbol; Proceed there writes the slot even when the dialog is then
// left with Esc.
TEST(FeatureChoice, InputFileDialogOpensTheList) {
  StartedProgram s("<Tab>COAST.MAP<Enter><Tab><Tab><Tab><Enter>"  // line 2 and its symbol
                   "<Cells 1><Down><Down><Down><Space><End><Enter>"  // Rivers off, Proceed
                   "<Esc>");
  s.scratch.File("COAST.MAP", "x");
  ASSERT_TRUE(s.Run([](Program& p) { MenuFileName(p, Mode::FileIn); }));
  const auto rows = s.Dump(1);
  ASSERT_GT(rows.size(), 8u);
  EXPECT_NE(rows[8].find("SELECT MICRO WORLD DATA BANK II FEATURES"), std::string::npos);
  // A new file: nothing is drawn yet (mask 0), yet every class row shows
  // its check mark.
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(Inner(rows, 45, r, 1), r == 6 ? " " : Utf8("\xFB")) << r;
  EXPECT_EQ(s.p.Design.InputFiles[2].Name, "");  // the names were not confirmed
  EXPECT_EQ(s.p.Design.InputFiles[2].MwdbMask, 510 - 128);
}

}  // namespace
}  // namespace klux::testing

namespace klux::testing {
namespace {

// The GIS layer list: its layout, Esc keeping the slot's marks, Proceed
// storing the unchecked layers; a file of another format drops the marks.
TEST(FeatureLists, GisLayerList) {
  const std::vector<std::string> layers = {"roads", "towns", "rivers"};
  StartedProgram s("<Cells 1><Down><Down><Space><Esc><Down><Down><Down><Space><Home><Enter>");
  ASSERT_TRUE(s.Run([&layers](Program& p) {
    p.Design.InputFiles[3].HiddenLayers = {"towns"};
    SelectGisLayers(p, 3, layers);  // Esc: nothing changes
    EXPECT_EQ(p.Design.InputFiles[3].HiddenLayers, (std::vector<std::string>{"towns"}));
    SelectGisLayers(p, 3, layers);  // rivers off, then Proceed
    EXPECT_EQ(p.Design.InputFiles[3].HiddenLayers, (std::vector<std::string>{"towns", "rivers"}));
    SelectFeaturesForFile(p, 3, "C:\\ZIGZAG.MP1");
    EXPECT_TRUE(p.Design.InputFiles[3].HiddenLayers.empty());
  }));
  const auto rows = s.Dump(1);
  EXPECT_NE(rows[8].find(" SELECT GIS LAYERS "), std::string::npos) << rows[8];
  EXPECT_EQ(Inner(rows, 1, 1, 23), "This file has more than");
  const char* list[] = {"  Proceed", "", "\xFB roads", "  towns", "\xFB rivers"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Inner(rows, 28, 1 + i, 10), Padded(list[i], 10)) << i;
}

}  // namespace
}  // namespace klux::testing
