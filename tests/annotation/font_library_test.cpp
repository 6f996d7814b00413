// Registering font files, loading fonts by request, selecting, measuring and
// drawing through the font module.
#include <gtest/gtest.h>

#include "annotation/font_library.h"
#include "font_fixture.h"
#include "platform/screen.h"

namespace klux::testing {
namespace {

// Builds a fixture font with one glyph 'A', drawn as `height` rows of points / 2 set pixels. So
// SizedFont(10, 7) gives a glyph 5 wide and 7 high, and the tests read text widths from that: "AA"
// measures 10. pixWidth is passed through unchanged; the request tests show that "F" picks the one
// font whose pixWidth is nonzero.
FixtureFont SizedFont(uint16_t points, uint16_t height, uint16_t pixWidth = 0, std::string face = "Test") {
  FixtureFont f;
  f.face = face;
  f.points = points;
  f.height = height;
  f.pixWidth = pixWidth;
  f.glyphs = {{'A', std::vector<std::string>(height, std::string(points / 2, '#'))}};
  return f;
}

// dir must be declared before path. Members are built in declaration order, and path's initializer
// writes F.FON into dir, so swapping them would write into a directory not yet made. The file
// lasts as long as the object.
struct LibraryFile {
  ScratchDir dir;
  std::string path;
  explicit LibraryFile(const std::vector<FixtureFont>& fonts) : path(dir.File("F.FON", FontLibraryBytes(fonts))) {}
};

// Both capacities default to 6, and the capacity tests count on exactly six registered and six
// loaded slots.
FontLibrary Fresh(int registered = 6, int loaded = 6) {
  FontLibrary lib;
  FontSetCapacity(lib, registered, loaded);
  return lib;
}

TEST(FontLibrary, RegistersEveryRasterFontInFileOrder) {
  LibraryFile file({SizedFont(8, 5), SizedFont(10, 7), SizedFont(12, 9)});
  FontLibrary lib = Fresh();
  EXPECT_EQ(FontRegisterFile(lib, file.path), 3);
  EXPECT_EQ(lib.ErrorCode, 0);
  ASSERT_EQ(lib.Registered.size(), 3u);
  EXPECT_EQ(lib.Registered[1].Header.Points, 10);
  EXPECT_EQ(lib.Registered[1].FileName, file.path);
  EXPECT_EQ(lib.Registered[0].FaceName, "Test");
  EXPECT_EQ(lib.Registered[0].FilePosition % 16, 1u) << "1-based position of a 16-byte unit";
}

// Each bad file returns 0 and sets its own error code: 5 for 100 zero bytes, 62 for the first 0x90
// bytes of a good library, and 1 for a path that does not exist.
TEST(FontLibrary, RegisteringErrors) {
  ScratchDir dir;
  const Bytes good = FontLibraryBytes({SampleFont()});
  struct Case {
    const char* what;
    Bytes bytes;
    int error;
  } cases[] = {
      {"not an executable", Bytes(100, 0), 5},
      {"truncated table", Bytes(good.begin(), good.begin() + 0x90), 62},
  };
  // A fresh library for each case keeps one case's error code from showing up in the next.
  for (const auto& c : cases) {
    FontLibrary lib = Fresh();
    EXPECT_EQ(FontRegisterFile(lib, dir.File("X.FON", c.bytes)), 0) << c.what;
    EXPECT_EQ(lib.ErrorCode, c.error) << c.what;
  }
  FontLibrary lib = Fresh();
  EXPECT_EQ(FontRegisterFile(lib, "/nonexistent/F.FON"), 0);
  EXPECT_EQ(lib.ErrorCode, 1);
}

// Seven fonts of 8 to 14 points go into room for six. Registration returns 0 with error 7, yet the
// first six stay registered, the last of them at 8 + 5 = 13 points.
TEST(FontLibrary, SeventhFontExceedsTheCapacity) {
  std::vector<FixtureFont> fonts;
  for (int i = 0; i < 7; ++i) fonts.push_back(SizedFont(uint16_t(8 + i), 4));
  LibraryFile file(fonts);
  FontLibrary lib = Fresh();
  EXPECT_EQ(FontRegisterFile(lib, file.path), 0);
  EXPECT_EQ(lib.ErrorCode, 7);
  ASSERT_EQ(lib.Registered.size(), 6u);
  EXPECT_EQ(lib.Registered[5].Header.Points, 13);
}

// A font of type 1 is passed over, so the file registers nothing and raises no error; only the
// later load reports error 8.
TEST(FontLibrary, NoRasterFontsRegistersNothingAndLoadingFails) {
  FixtureFont vector = SampleFont();
  vector.type = 1;
  LibraryFile file({vector});
  FontLibrary lib = Fresh();
  EXPECT_EQ(FontRegisterFile(lib, file.path), 0);
  EXPECT_EQ(lib.ErrorCode, 0);
  EXPECT_EQ(FontLoadByRequest(lib, "N1"), 0);
  EXPECT_EQ(lib.ErrorCode, 8);
}

// Only three fonts exist, so N4 to N6 fall back to font 1, giving LoadList {1, 2, 3, 1, 1, 1}. The
// fallbacks point at the same glyph data as the first load rather than reading another copy, while
// font 2 has its own.
TEST(FontLibrary, SixRequestsOverThreeFontsShareTheFirstFontsData) {
  LibraryFile file({SizedFont(8, 5), SizedFont(10, 7), SizedFont(12, 9)});
  FontLibrary lib = Fresh();
  FontRegisterFile(lib, file.path);
  EXPECT_EQ(FontLoadByRequest(lib, "N1/N2/N3/N4/N5/N6"), 6);
  EXPECT_EQ(lib.ErrorCode, 0);
  EXPECT_EQ(lib.LoadList, (std::vector<int>{1, 2, 3, 1, 1, 1}));
  ASSERT_EQ(lib.Loaded.size(), 6u);
  for (size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(lib.Loaded[i].Data, lib.Loaded[0].Data) << "one copy of font 1's glyphs";
    EXPECT_EQ(lib.Loaded[i].Header.Points, 8);
  }
  EXPECT_NE(lib.Loaded[1].Data, lib.Loaded[0].Data);
  EXPECT_EQ(lib.Current, 1);
  // The loaded list is full now.
  EXPECT_EQ(FontLoadByRequest(lib, "N1"), 6);
  EXPECT_EQ(lib.ErrorCode, 7);
}

// Each request loads one font. "S11" finds no 11-point font, so font 1 loads with error 3, while
// "S11B" accepts font 2 at 10 points. "PH7" fails because the only 7-high font has a nonzero
// pixWidth. "T helv" matches regardless of case and the space, and takes the first Helv. "N9" is
// out of range but falls back to font 1 with no error. Unknown letters, as in "X" or "N2Q", give
// error 2.
TEST(FontLibrary, RequestsChooseByNumberFaceSizeAndPitch) {
  LibraryFile file({SizedFont(8, 5, 0, "Helv"), SizedFont(10, 7, 6, "Cour"), SizedFont(12, 9, 0, "Helv")});
  struct Case {
    const char* request;
    int font;  // registered font loaded
    int error;
  } cases[] = {
      {"N2", 2, 0},        {"n 3", 3, 0},        {"S10", 2, 0},      {"s12", 3, 0},
      {"H9", 3, 0},        {"TCour", 2, 0},      {"T helv", 1, 0},   {"F", 2, 0},
      {"P", 1, 0},         {"PH7", 1, 3},        {"S11", 1, 3},      {"S11B", 2, 0},
      {"S13 B P", 3, 0},   {"N9", 1, 0},         {"X", 1, 2},        {"N2Q", 1, 2},
      {"S10M11", 2, 0},    {"S10M2", 1, 3},      {"S10M5", 1, 2},    {"", 1, 0},
      {"R", 1, 0},         {"TNone", 1, 3},
  };
  for (const auto& c : cases) {
    FontLibrary lib = Fresh();
    FontRegisterFile(lib, file.path);
    EXPECT_EQ(FontLoadByRequest(lib, c.request), 1) << c.request;
    EXPECT_EQ(lib.ErrorCode, c.error) << c.request;
    EXPECT_EQ(lib.LoadList, std::vector<int>{c.font}) << c.request;
  }
}

// Screens 640 wide keep the point size and set the vertical resolution from the height: 480 gives
// 96, 350 gives 72 and 200 gives 48. The 320x200 screen keeps 72 and shrinks the points instead,
// turning 8, 10, 11, 12, 14 and 24 into 5, 7, 7, 8, 10 and 18. Unlisted sizes return false, and
// their record is not checked.
TEST(FontLibrary, ResolutionsOfTheScreens) {
  struct Case {
    int width, height, points;
    bool known;
    int wantPoints, vertRes;
  } cases[] = {
      {640, 480, 10, true, 10, 96}, {640, 350, 10, true, 10, 72}, {640, 200, 12, true, 12, 48},
      {320, 200, 14, true, 10, 72}, {320, 200, 24, true, 18, 72}, {320, 200, 12, true, 8, 72},
      {320, 200, 10, true, 7, 72},  {320, 200, 8, true, 5, 72},   {320, 200, 11, true, 7, 72},
      {720, 348, 10, false, 0, 0},  {640, 400, 10, false, 0, 0},  {0, 0, 10, false, 0, 0},
  };
  for (const auto& c : cases) {
    RequestResolution r;
    EXPECT_EQ(ResolutionForScreen(c.width, c.height, c.points, r), c.known) << c.width << "x" << c.height;
    if (c.known) {
      EXPECT_EQ(r.Points, c.wantPoints) << c.points;
      EXPECT_EQ(r.VertRes, c.vertRes);
      EXPECT_EQ(r.HorizRes, 96);
    }
  }
}

// Before anything is loaded the call fails with error 8. With six fonts loaded, 8 and 13 wrap to 2
// and 1, as (n - 1) mod 6 + 1 gives, and 0 and -5 both give 1. Each of these calls clears the
// error to 0.
TEST(FontLibrary, MakeCurrentWrapsAroundTheLoadedFonts) {
  LibraryFile file({SizedFont(8, 5), SizedFont(10, 7), SizedFont(12, 9)});
  FontLibrary lib = Fresh();
  FontMakeCurrent(lib, 1);
  EXPECT_EQ(lib.ErrorCode, 8);
  FontRegisterFile(lib, file.path);
  FontLoadByRequest(lib, "N1/N2/N3/N4/N5/N6");
  struct Case {
    int n, current;
  } cases[] = {{1, 1}, {6, 6}, {8, 2}, {0, 1}, {-5, 1}, {13, 1}};
  for (const auto& c : cases) {
    FontMakeCurrent(lib, c.n);
    EXPECT_EQ(lib.ErrorCode, 0);
    EXPECT_EQ(lib.Current, c.current) << c.n;
  }
}

// With no current font, measuring returns -1, drawing returns 0 and describing fails, and each
// sets error 8.
TEST(FontLibrary, DescribeMeasureAndDraw) {
  LibraryFile file({SizedFont(8, 5), SizedFont(10, 7, 5)});
  FontLibrary lib = Fresh();
  Screen screen(*ModeForWord("VGA"));
  int x = 10, y = 10;
  EXPECT_EQ(FontTextWidth(lib, "A"), -1);
  EXPECT_EQ(lib.ErrorCode, 8);
  EXPECT_EQ(FontDrawString(lib, screen, x, y, "A"), 0);
  EXPECT_EQ(lib.ErrorCode, 8);
  FontDescribeCurrent(lib);
  EXPECT_EQ(lib.ErrorCode, 8);

  FontRegisterFile(lib, file.path);
  FontLoadByRequest(lib, "N1/N2");
  FontMakeCurrent(lib, 2);
  // The face name comes back padded with spaces to 32 characters, and the file name at a length of
  // 66.
  const FontInfoRecord info = FontDescribeCurrent(lib);
  EXPECT_EQ(lib.ErrorCode, 0);
  EXPECT_EQ(info.FontNumber, 2);
  EXPECT_EQ(info.PointSize, 10);
  EXPECT_EQ(info.PixelHeight, 7);
  EXPECT_EQ(info.PixelWidth, 5);
  EXPECT_EQ(info.FaceName, "Test" + std::string(28, ' '));
  EXPECT_EQ(info.FileName.size(), 66u);

  EXPECT_EQ(FontTextWidth(lib, "AA"), 10);
  // With no colour or direction set, white from left to right.
  EXPECT_EQ(FontDrawString(lib, screen, x, y, "AA"), 10);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 10);
  // Font 2's glyph is 5 wide and 7 high, and y names the top row. The two glyphs fill columns 10
  // to 19 and rows 10 to 16, so row 17 stays black.
  EXPECT_EQ(screen.GetPixel(10, 10), 15);
  EXPECT_EQ(screen.GetPixel(19, 16), 15);
  EXPECT_EQ(screen.GetPixel(10, 17), 0);

  // The ink's sign is dropped, so -4 becomes 4. In direction 3 a glyph's columns run down and its
  // rows run left: column 4, row 6 lands at (100 - 6, 100 + 4), and the origin moves down by the
  // glyph width of 5.
  FontSetInk(lib, -4);
  FontSetRotation(lib, 3);
  EXPECT_EQ(lib.Ink, 4);
  x = 100, y = 100;
  FontDrawString(lib, screen, x, y, "A");
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 105);
  EXPECT_EQ(screen.GetPixel(100, 100), 4);
  EXPECT_EQ(screen.GetPixel(94, 104), 4);
  // A direction outside the known ones becomes 0.
  FontSetRotation(lib, 9);
  EXPECT_EQ(lib.Direction, 0);
}

// A registered capacity of 0, or a loaded capacity of -1, is refused with error 6.
TEST(FontLibrary, CapacitiesAndForgetting) {
  FontLibrary lib;
  FontSetCapacity(lib, 0, 6);
  EXPECT_EQ(lib.ErrorCode, 6);
  FontSetCapacity(lib, 6, -1);
  EXPECT_EQ(lib.ErrorCode, 6);

  LibraryFile file({SizedFont(8, 5), SizedFont(10, 7)});
  lib = Fresh();
  FontRegisterFile(lib, file.path);
  FontLoadByRequest(lib, "N1");
  // Forgetting drops the registered fonts but keeps the loaded ones. Setting the capacities again
  // empties the loaded list and sets Current back to 0.
  FontForgetAll(lib);
  EXPECT_TRUE(lib.Registered.empty());
  EXPECT_EQ(lib.Loaded.size(), 1u) << "loaded fonts stay";
  EXPECT_EQ(FontRegisterFile(lib, file.path), 0);
  EXPECT_EQ(lib.ErrorCode, 7) << "capacity 1 after forgetting";
  FontSetCapacity(lib, 6, 6);
  EXPECT_TRUE(lib.Loaded.empty());
  EXPECT_EQ(lib.Current, 0);
}

// After registering, the file is cut 130 bytes past font 2's FilePosition. Loading N1 still works,
// but N2 fails with 62, the same code as a truncated table; the count stays 1 and font 1 stays
// current.
TEST(FontLibrary, FileThatChangedSinceRegisteringStopsTheLoading) {
  ScratchDir dir;
  const std::string path = dir.File("F.FON", FontLibraryBytes({SizedFont(8, 5), SizedFont(10, 7)}));
  FontLibrary lib = Fresh();
  FontRegisterFile(lib, path);
  const Bytes whole = ReadBytes(path);
  dir.File("F.FON", Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(lib.Registered[1].FilePosition + 130)));
  EXPECT_EQ(FontLoadByRequest(lib, "N1/N2"), 1);
  EXPECT_EQ(lib.ErrorCode, 62);
  EXPECT_EQ(lib.Current, 1);
}

// Requests beyond a file's own fonts load font 1, so for those the expected size comes from
// Registered[0]. The measured string holds the high byte 0xF8.
TEST(FontLibrary, ShippedFilesLoadAsTheProgramLoadsThem) {
  for (const char* name : {"COUR_CGA.FON", "COUR_EGA.FON", "COUR_VGA.FON", "HELV_CGA.FON", "HELV_EGA.FON",
                           "HELV_VGA.FON"}) {
    SCOPED_TRACE(name);
    FontLibrary lib = Fresh();
    const int registered = FontRegisterFile(lib, DataFile(name));
    EXPECT_EQ(lib.ErrorCode, 0);
    EXPECT_EQ(FontLoadByRequest(lib, "N1/N2/N3/N4/N5/N6"), 6);
    EXPECT_EQ(lib.ErrorCode, 0);
    for (int n = 1; n <= 6; ++n) {
      FontMakeCurrent(lib, n);
      EXPECT_EQ(FontDescribeCurrent(lib).PointSize, lib.Registered[size_t(n <= registered ? n - 1 : 0)].Header.Points);
      EXPECT_GT(FontTextWidth(lib, "Paris 48\xF8N"), 20);
    }
  }
}

}  // namespace
}  // namespace klux::testing
