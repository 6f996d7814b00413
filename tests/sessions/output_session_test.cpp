// The files a Run writes when the user asked for them, and Save as PCX, as a
// user gets them from the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/cgm_elements.h"
#include "output/pcx_decoder.h"
#include "output/pic_records.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr const char* kBreak = " 5.000000  5.000000";
constexpr const char* kRun = "<Alt>R<Enter>";
constexpr const char* kGraticuleType3 = "<Alt>MG<Down><Down><Enter>";
constexpr const char* kNoGraticule = "<Alt>MG<End><Enter>";

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// The lines of a text output file without their CR LF; every line must end so.
std::vector<std::string> TextLines(const std::string& content) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < content.size()) {
    const size_t end = content.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "unterminated line at " << start;
    if (end == std::string::npos) break;
    lines.push_back(content.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

struct PointLines {
  int points = 0, breaks = 0;
};

// Checks every line of a point file: a break record or a point inside the
// map (x' from 0 to 1, y' from 0 to yMax).
PointLines CheckPointLines(const std::vector<std::string>& lines, double yMax) {
  PointLines count;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.size(), 19u) << line;
    if (line == kBreak) {
      ++count.breaks;
      continue;
    }
    ++count.points;
    const double x = std::stod(line.substr(0, 10)), y = std::stod(line.substr(10));
    EXPECT_TRUE(x >= 0 && x <= 1 && y >= 0 && y <= yMax) << line;
  }
  return count;
}

TEST(OutputSession, GridFileOfAllGridPointsConnected) {
  Session s;
  RunResult r = s.RunKeys(std::string(kGraticuleType3) + "<Alt>IA<Down><Enter>GRID.TXT<Enter><Enter>" + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = TextLines(s.ReadFile("GRID.TXT"));
  // Mercator from 80 S to 80 N, every 20 degrees and 45 degrees: 9 parallels
  // and 9 meridians of 9 points, each with its break record.
  ASSERT_EQ(lines.size(), 180u);
  EXPECT_EQ(lines.front(), " 0.000000  0.000000");
  EXPECT_EQ(lines[8], " 1.000000  0.000000");
  EXPECT_EQ(lines[9], kBreak);
  EXPECT_EQ(lines.back(), kBreak);
  const PointLines count = CheckPointLines(lines, 2);
  EXPECT_EQ(count.breaks, 18);
}

TEST(OutputSession, OutsideBoundaryAndInteriorPointsGoToTwoFiles) {
  Session s;
  RunResult r = s.RunKeys(std::string("<Alt>IA<Down><Enter>INNER.TXT<Enter>OUTER.TXT<Enter><Enter>") + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> outer = TextLines(s.ReadFile("OUTER.TXT"));
  const std::vector<std::string> inner = TextLines(s.ReadFile("INNER.TXT"));
  // The two boundary parallels and meridians; every grid point once per
  // parallel and once per meridian.
  EXPECT_EQ(CheckPointLines(outer, 2).breaks, 4);
  const PointLines points = CheckPointLines(inner, 2);
  EXPECT_EQ(points.breaks, 18);
  EXPECT_EQ(points.points, 2 * 81);
  EXPECT_EQ(outer.front(), " 0.000000  0.000000");
}

TEST(OutputSession, AGridRequestIsUsedUpByOneRun) {
  Session once, twice;
  const std::string request = std::string(kGraticuleType3) + "<Alt>IA<Down><Enter>GRID.TXT<Enter><Enter>";
  ASSERT_EQ(once.RunKeys(request + kRun).status, 0);
  // A second Run with other grid points leaves the file as the first wrote it.
  ASSERT_EQ(twice.RunKeys(request + kRun + "<Alt>MG<Down><Enter>" + kRun).status, 0);
  EXPECT_EQ(twice.ReadFile("GRID.TXT"), once.ReadFile("GRID.TXT"));
}

TEST(OutputSession, EscLeavesTheFileShortAndTheRequestSet) {
  const std::string request = std::string(kGraticuleType3) + "<Alt>IA<Down><Enter>GRID.TXT<Enter><Enter>";
  Session stopped;
  // Esc seen after the first parallel: the file ends with its break record.
  ASSERT_EQ(stopped.RunKeys(request + kRun + "<!Esc>").status, 0);
  const std::vector<std::string> lines = TextLines(stopped.ReadFile("GRID.TXT"));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.back(), kBreak);
  // It takes the place of an old file of the name (written over).
  Session old;
  old.WriteFile("GRID.TXT", "old grid\r\n");
  const std::string over = std::string(kGraticuleType3) + "<Alt>IA<Down><Enter>GRID.TXT<Enter><Tab><Enter><Enter>";
  ASSERT_EQ(old.RunKeys(over + kRun + "<!Esc>").status, 0);
  EXPECT_EQ(old.ReadFile("GRID.TXT"), stopped.ReadFile("GRID.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(old.Dir()), {}), 3);  // and .stdout, .stderr
  // The request survives the stopped Run: the next one writes the whole file.
  Session again;
  ASSERT_EQ(again.RunKeys(request + kRun + "<!Esc>" + kRun).status, 0);
  EXPECT_EQ(TextLines(again.ReadFile("GRID.TXT")).size(), 180u);
}

TEST(OutputSession, AsciiMapFileOfTheWorldMap) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys(std::string("<Alt>IA<Enter>POINTS.TXT<Enter><Enter>") + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = TextLines(s.ReadFile("POINTS.TXT"));
  ASSERT_GT(lines.size(), 1000u);
  // Every line starts with its break record.
  EXPECT_EQ(lines.front(), kBreak);
  EXPECT_NE(lines.back(), kBreak);
  const PointLines count = CheckPointLines(lines, 2);
  EXPECT_GT(count.breaks, 100);
}

std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    if (!h.empty()) h += ' ';
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

int Word(const std::string& s, size_t at) { return (uint8_t(s[at]) << 8) | uint8_t(s[at + 1]); }

TEST(OutputSession, PicFileOfTheWorldMap) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys(std::string("<Alt>ICWORLD.PIC<Enter><Enter>") + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string pic = s.ReadFile("WORLD.PIC");
  ASSERT_GT(pic.size(), 1000u);
  EXPECT_EQ(pic.substr(0, 18), PicHeader());
  EXPECT_EQ(pic.size() % 2, 0u);
  // Walk the records: every one whole, every page point on the page.
  size_t at = 18;
  int moves = 0, draws = 0, polygons = 0;
  auto pagePoint = [&](size_t p) {
    EXPECT_LE(Word(pic, p), 3200) << p;
    EXPECT_LE(Word(pic, p + 2), 2310) << p;
  };
  while (at < pic.size() && uint8_t(pic[at]) != 0x60) {
    const uint8_t op = uint8_t(pic[at]);
    if (op == 0xA0 || op == 0xA2) {
      ASSERT_LE(at + 5, pic.size());
      (op == 0xA0 ? moves : draws)++;
      pagePoint(at + 1);
      at += 5;
    } else if (op == 0x30 || op == 0xD0) {
      const size_t n = size_t(uint8_t(pic[at + 1])) + 1;
      ASSERT_EQ(op, 0x30);  // grid points are solid squares
      ASSERT_EQ(n, 4u);
      for (size_t k = 0; k < n; ++k) pagePoint(at + 2 + 4 * k);
      ++polygons;
      at += 2 + 4 * n;
    } else {
      FAIL() << "opcode " << int(op) << " at " << at;
    }
  }
  ASSERT_LT(at, pic.size());
  EXPECT_EQ(pic.size() - at, (at + 1) % 2 ? 2u : 1u);  // 60, and 00 when needed
  EXPECT_EQ(polygons, 2 * 81);  // the interior grid points, on their parallels and meridians
  EXPECT_GT(moves, 100);
  EXPECT_GT(draws, 10 * moves);
}

struct CgmElementView {
  int cls, id;
  std::string params;
};

// The elements of a metafile; fails when the encoding does not add up.
std::vector<CgmElementView> CgmElements(const std::string& cgm) {
  std::vector<CgmElementView> elements;
  size_t at = 0;
  while (at + 2 <= cgm.size()) {
    const int word = Word(cgm, at);
    size_t length = size_t(word & 31), start = at + 2;
    if (length == 31) {
      EXPECT_LE(at + 4, cgm.size());
      length = size_t(Word(cgm, at + 2));
      start = at + 4;
    }
    EXPECT_LE(start + length, cgm.size()) << "element at " << at;
    if (start + length > cgm.size()) break;
    elements.push_back({word >> 12, (word >> 5) & 127, cgm.substr(start, length)});
    at = start + length + length % 2;
  }
  EXPECT_EQ(at, cgm.size());
  return elements;
}

TEST(OutputSession, CgmFileOfOneRunOnly) {
  Session s;
  // A CGM Run of the default graticule, then a Run without one.
  RunResult r = s.RunKeys(std::string("<Alt>IGMAP.CGM<Enter><Enter>") + kRun + kNoGraticule + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string cgm = s.ReadFile("MAP.CGM");
  const bool fontList = cgm.find(std::string("\x11\xBF", 2)) != std::string::npos;
  const std::string header = CgmHeader(fontList ? "COUR_VGA.FON" : "");
  ASSERT_EQ(cgm.substr(0, header.size()), header);
  const std::vector<CgmElementView> elements = CgmElements(cgm.substr(header.size()));
  ASSERT_GE(elements.size(), 2u);
  int polylines = 0, polygons = 0;
  for (size_t i = 0; i + 2 < elements.size(); ++i) {
    const CgmElementView& e = elements[i];
    if (e.cls == 5) {
      // The line colour of the (missing) world map's slot: green.
      EXPECT_EQ(e.id, 4);
      EXPECT_EQ(e.params, std::string("\x00\x00\x00\xFF\x00\x00", 6));
      continue;
    }
    ASSERT_EQ(e.cls, 4) << i;
    if (e.id == 1) {
      ++polylines;
      EXPECT_TRUE(e.params.size() >= 8 && e.params.size() <= 28) << e.params.size();
    } else {
      ASSERT_EQ(e.id, 7) << i;
      EXPECT_EQ(e.params.size(), 16u);
      ++polygons;
    }
  }
  EXPECT_EQ(polygons, 2 * 81);  // the interior grid points of the first Run
  EXPECT_GT(polylines, 4);
  EXPECT_EQ(cgm.substr(cgm.size() - 4), CgmTrailer());
}

TEST(OutputSession, CgmOfTheWorldMapInItsColour) {
  Session s;
  CopyWorldMap(s);
  RunResult r = s.RunKeys(std::string("<Alt>IGMAP.CGM<Enter><Enter>") + kNoGraticule + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string cgm = s.ReadFile("MAP.CGM");
  const bool fontList = cgm.find(std::string("\x11\xBF", 2)) != std::string::npos;
  const std::string header = CgmHeader(fontList ? "COUR_VGA.FON" : "");
  ASSERT_EQ(cgm.substr(0, header.size()), header);
  const std::vector<CgmElementView> elements = CgmElements(cgm.substr(header.size()));
  ASSERT_GT(elements.size(), 1000u);
  // The green line colour first, then the world map's polylines.
  EXPECT_EQ(elements[0].cls, 5);
  EXPECT_EQ(elements[0].params, std::string("\x00\x00\x00\xFF\x00\x00", 6));
  for (size_t i = 1; i + 2 < elements.size(); ++i) {
    ASSERT_EQ(elements[i].cls, 4) << i;
    ASSERT_EQ(elements[i].id, 1) << i;
  }
  EXPECT_EQ(cgm.substr(cgm.size() - 4), CgmTrailer());
}

// The last line of a boundary file is still being collected into a polyline
// when the file ends; the CGM holds it as the PIC does.
TEST(OutputSession, CgmHoldsTheLastLineOfEveryFileAsThePicDoes) {
  // Two lines of class 1 (minutes of arc): four points, then three.
  std::string map;
  auto record = [&](int code, int lat, int lon) {
    for (int v : {code, lat, lon}) map += {char(v & 0xFF), char((v >> 8) & 0xFF)};
  };
  record(1000, 600, 600), record(1, 620, 660), record(1, 640, 720), record(1, 660, 780);
  record(1000, -600, 600), record(1, -620, 660), record(1, -640, 720);
  map += std::string(2, '\0');

  Session pic, cgm;
  pic.WriteFile("KLUX4.MAP", map);
  cgm.WriteFile("KLUX4.MAP", map);
  ASSERT_EQ(pic.RunKeys(std::string("<Alt>ICMAP.PIC<Enter><Enter>") + kNoGraticule + kRun).status, 0);
  ASSERT_EQ(cgm.RunKeys(std::string("<Alt>IGMAP.CGM<Enter><Enter>") + kNoGraticule + kRun).status, 0);

  const std::string p = pic.ReadFile("MAP.PIC");
  std::string opcodes;
  for (size_t at = PicHeader().size(); at + 5 <= p.size() && uint8_t(p[at]) != 0x60; at += 5) opcodes += p[at];
  EXPECT_EQ(opcodes, "\xA0\xA2\xA2\xA2\xA0\xA2\xA2");

  const std::string c = cgm.ReadFile("MAP.CGM");
  const bool fontList = c.find(std::string("\x11\xBF", 2)) != std::string::npos;
  const std::string header = CgmHeader(fontList ? "COUR_VGA.FON" : "");
  ASSERT_EQ(c.substr(0, header.size()), header);
  std::vector<size_t> polylinePoints;
  for (const CgmElementView& e : CgmElements(c.substr(header.size())))
    if (e.cls == 4 && e.id == 1) polylinePoints.push_back(e.params.size() / 4);
  EXPECT_EQ(polylinePoints, (std::vector<size_t>{4, 3}));
}

TEST(OutputSession, PicBeforeCgm) {
  Session s;
  RunResult r = s.RunKeys(std::string("<Alt>ICMAP.PIC<Enter><Enter><Alt>IGMAP.CGM<Enter><Enter>") + kNoGraticule + kRun);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(s.Path("MAP.CGM")));
  // No graticule, no map data: the header and the end byte 60 alone, with a
  // 00 after it to keep the length even.
  EXPECT_EQ(s.ReadFile("MAP.PIC"), PicHeader() + std::string("\x60\x00", 2));
}

// A text put on the map with Add Text to Map closes the next picture.
TEST(OutputSession, MapTextsCloseThePictures) {
  const std::string placeText =
      std::string(kRun) + "<Alt>MT<Enter><Tab><Tab><Tab><Tab><Tab>Paris<Enter><Enter>3<Right><Right><Down><Down><Enter><Esc>";
  Session pic;
  ASSERT_EQ(pic.RunKeys(placeText + "<Alt>ICMAP.PIC<Enter><Enter>" + kNoGraticule + kRun).status, 0);
  const std::string p = pic.ReadFile("MAP.PIC");
  ASSERT_EQ(p.size(), 18u + 14 + 6 + 2);
  EXPECT_EQ(uint8_t(p[18]), 0xA7);
  EXPECT_EQ(uint8_t(p[20]), 0xAC);
  EXPECT_EQ(p.substr(21, 2), p.substr(23, 2));  // the character width twice
  EXPECT_EQ(uint8_t(p[25]), 0xA0);
  EXPECT_EQ(Hex(p.substr(30)), Hex(std::string("\xA8\x00Paris\x00\x60\x00", 10)));

  Session cgm;
  ASSERT_EQ(cgm.RunKeys(placeText + "<Alt>IGMAP.CGM<Enter><Enter>" + kNoGraticule + kRun).status, 0);
  const std::string c = cgm.ReadFile("MAP.CGM");
  const std::vector<CgmElementView> elements = CgmElements(c);
  ASSERT_GE(elements.size(), 10u);
  const CgmElementView& text = elements[elements.size() - 3];
  EXPECT_EQ(text.cls, 4);
  EXPECT_EQ(text.id, 4);
  EXPECT_EQ(text.params.substr(4), std::string("\x00\x01\x05Paris", 8));
  EXPECT_EQ(c.substr(c.size() - 4), CgmTrailer());
}

TEST(OutputSession, AnOutputThatCannotBeCreatedShowsItsError) {
  // Each name is taken by a directory, so the file cannot be made.
  struct Case {
    std::string request, name, message;
  } cases[] = {
      {"<Alt>IGMAPS\\BAD.CGM<Enter><Enter>", "BAD.CGM", "ERROR  75 in PrintGridHeader!"},
      {std::string(kGraticuleType3) + "<Alt>IA<Down><Enter>MAPS\\BAD.TXT<Enter><Enter>", "BAD.TXT",
       "ERROR  75 in PrintGridScreen!"},
      {"<Alt>IA<Enter>MAPS\\BAD.TXT<Enter><Enter>", "BAD.TXT", "ERROR  75 in Page90!"},
  };
  for (const Case& c : cases) {
    Session s;
    CopyWorldMap(s);
    std::filesystem::create_directories(s.Path("MAPS") / c.name);
    RunResult r = s.RunKeys(c.request + kRun + "<Cells e.txt><Enter><Shot m.png>");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string all;
    for (const std::string& row : s.CellRows("e.txt")) all += row + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
    EXPECT_TRUE(std::filesystem::is_directory(s.Path("MAPS") / c.name));
    // The run stops there, before the world map is drawn.
    EXPECT_EQ(ReadPng(s.Path("m.png").string()).Count(85, 255, 85, 14), 0) << c.message;
  }
}

// The PCX file against the screen it was saved from, below the top line.
void ExpectPcxOfScreen(const Session& s, const std::string& pcxName, const std::string& png, int top,
                       int planes) {
  const std::optional<DecodedPcx> pcx = DecodePcx(s.ReadFile(pcxName));
  ASSERT_TRUE(pcx.has_value());
  const RgbImage shot = ReadPng(s.Path(png).string());
  ASSERT_TRUE(shot.Ok());
  EXPECT_EQ(pcx->planes, planes);
  ASSERT_EQ(pcx->width, shot.width);
  ASSERT_EQ(pcx->height, shot.height - top);
  int differing = 0, lit = 0;
  for (int y = 0; y < pcx->height; ++y)
    for (int x = 0; x < pcx->width; ++x) {
      const Rgb c = pcx->palette[pcx->pixels[size_t(y) * size_t(pcx->width) + size_t(x)]];
      const uint8_t* want = &shot.rgb[(size_t(y + top) * size_t(shot.width) + size_t(x)) * 3];
      if (c.r != want[0] || c.g != want[1] || c.b != want[2]) ++differing;
      if (c.r || c.g || c.b) ++lit;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 1000);
}

TEST(OutputSession, SaveAsPcxStoresTheScreenBelowTheTopLine) {
  struct Case {
    const char* word;
    int top, planes;
  } cases[] = {{"", 14, 4}, {"CGA", 8, 1}};
  for (const Case& c : cases) {
    Session s;
    std::vector<std::string> more;
    if (*c.word) more.push_back(c.word);
    RunResult r = s.RunKeys(std::string(kRun) + "<Alt>IXSHOT.PCX<Enter><Enter><Shot s.png>", more);
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectPcxOfScreen(s, "SHOT.PCX", "s.png", c.top, c.planes);
  }
}

TEST(OutputSession, SaveAsPcxWithoutANameWritesNothing) {
  Session s;
  RunResult r = s.RunKeys(std::string(kRun) + "<Alt>IX<Esc><Cells c.txt>");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& entry : std::filesystem::directory_iterator(s.Dir()))
    EXPECT_NE(entry.path().extension(), ".PCX") << entry.path();
  // No window is left open over the map: the menu bar is back.
  EXPECT_NE(s.CellRows("c.txt")[0].find("Input/Output"), std::string::npos);
}

}  // namespace
}  // namespace klux::testing
