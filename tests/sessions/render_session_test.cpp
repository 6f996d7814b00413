// klux --render and Ctrl+S as a user meets them: a small design with a
// boundary file of known points, rendered to PNG, SVG and PDF and checked
// against the CGM the program writes for the same design.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "model/map_design.h"
#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {

namespace fs = std::filesystem;

// Three lines: in Africa, south-west of Australia and in Canada.
constexpr const char* kPoints =
    "1, 10, 10\r\n0, 20, 20\r\n0, 20, 40\r\n"
    "1, -30, 100\r\n0, -40, 120\r\n"
    "1, 50, -100\r\n0, 60, -120\r\n";

// The points file on line 2 of the input list in light cyan, a Run, the text
// "Paris" placed, a Run into MAP.CGM, and the design saved as `design`.
std::string DesignKeys(const std::string& design) {
  return "<Alt>II<Tab>POINTS.PRN<Enter><Tab><Down><Enter><Enter><Enter><Bksp><Bksp><Bksp><Enter><Enter>"
         "<Alt>R<Enter>"
         "<Alt>MT<Enter><Tab><Tab><Tab><Tab><Tab>Paris<Enter><Enter>3<Right><Right><Down><Down><Enter><Esc>"
         "<Alt>IGMAP.CGM<Enter><Enter><Alt>R<Enter>"
         "<Alt>MV" + design + "<Enter><Enter>";
}

struct PagePt {
  int x, y;
};

// The CGM's view of the design: the polylines drawn after the boundary
// file's line colour, and the text's position.
struct CgmMap {
  std::vector<std::vector<PagePt>> lines;
  PagePt text{-1, -1};
};

int Word(const std::string& s, size_t at) { return int16_t(uint8_t(s[at]) << 8 | uint8_t(s[at + 1])); }

CgmMap ReadCgmMap(const std::string& cgm) {
  CgmMap map;
  bool inFile = false;
  size_t i = 0;
  while (i + 2 <= cgm.size()) {
    const int header = uint16_t(Word(cgm, i));
    i += 2;
    size_t length = size_t(header & 31);
    if (length == 31) {
      length = size_t(Word(cgm, i));
      i += 2;
    }
    const std::string params = cgm.substr(i, length);
    i += length + (length & 1);
    const int cls = header >> 12, id = (header >> 5) & 127;
    if (cls == 5 && id == 4) inFile = params == std::string("\x00\x00\x00\xff\x00\xff", 6);  // cyan lines
    if (cls == 4 && id == 1 && inFile) {
      std::vector<PagePt> line;
      for (size_t k = 0; k + 4 <= params.size(); k += 4) line.push_back({Word(params, k), Word(params, k + 2)});
      map.lines.push_back(line);
    }
    if (cls == 4 && id == 4) map.text = {Word(params, 0), Word(params, 2)};
  }
  return map;
}

class RenderSession : public ::testing::Test {
 protected:
  void SetUp() override {
    s.WriteFile("POINTS.PRN", kPoints);
    const RunResult r = s.RunKeys(DesignKeys("MAP.CNF"));
    ASSERT_EQ(r.status, 0) << r.err;
    map = ReadCgmMap(s.ReadFile("MAP.CGM"));
    ASSERT_EQ(map.lines.size(), 3u);
    ASSERT_EQ(map.lines[0].size(), 3u);
    ASSERT_EQ(map.lines[1].size(), 2u);
    ASSERT_EQ(map.lines[2].size(), 2u);
  }

  // The design names the default world map, which is not there: it is left
  // out, as Run passes over it.
  RunResult Render(std::vector<std::string> more) const {
    std::vector<std::string> args{"--render", "MAP.CNF", "--skip-missing"};
    args.insert(args.end(), more.begin(), more.end());
    return s.Run(args);
  }

  // Every point of the CGM's lines lies under ink that passes `isInk` in the
  // picture drawn `scale` pixels to the page unit, y down; a spot beside the
  // first point does not.
  void ExpectPointsInked(const RgbImage& img, double scale, bool (*isInk)(int, int, int)) const {
    ASSERT_TRUE(img.Ok());
    auto inkNear = [&](double px, double py, int reach) {
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int x = int(std::floor(px)) + dx, y = int(std::floor(py)) + dy;
          if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
          const uint8_t* p = &img.rgb[size_t(y * img.width + x) * 3];
          if (isInk(p[0], p[1], p[2])) return true;
        }
      return false;
    };
    for (const auto& line : map.lines)
      for (const PagePt& pt : line)
        EXPECT_TRUE(inkNear(pt.x * scale, (2310 - pt.y) * scale, 1)) << pt.x << "," << pt.y;
    const PagePt first = map.lines[0][0];
    EXPECT_FALSE(inkNear(first.x * scale, (2310 - first.y - 30) * scale, 1));
  }

  Session s;
  CgmMap map;
};

// Light cyan (85, 255, 255) over the blue paper, covering at least 40 % of
// the pixel; white has as much red as green.
bool LightCyan(int r, int g, int b) { return g >= 100 && b >= g && 2 * r < g; }
// Dark cyan (0, 170, 170) over white.
bool DarkCyan(int r, int g, int b) { return g == b && r + 60 < g; }

int CountColor(const RgbImage& img, int r, int g, int b) { return img.Count(uint8_t(r), uint8_t(g), uint8_t(b)); }

TEST_F(RenderSession, PngOfThePageWithThePointsWhereTheCgmPutsThem) {
  const RunResult r = Render({"--output", "m.png", "--width", "3200"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The world map of slot 1 is not there: left out with a warning.
  EXPECT_NE(r.err.find("klux: warning: C:\\KLUX4.MAP: File not found; left out\n"), std::string::npos) << r.err;
  const RgbImage img = ReadPng(s.Path("m.png").string());
  EXPECT_EQ(img.width, 3200);
  EXPECT_EQ(img.height, 2310);
  ExpectPointsInked(img, 1.0, LightCyan);
  EXPECT_GT(CountColor(img, 0, 0, 170), 3200 * 2310 / 2);  // blue paper
  EXPECT_GT(CountColor(img, 255, 255, 255), 1000);          // the white graticule and text

  const RunResult d = Render({"--output", "d.png"});
  ASSERT_EQ(d.status, 0) << d.err;
  EXPECT_EQ(PngSize(s.ReadFile("d.png")), std::make_pair(2000, 1444));
  ExpectPointsInked(ReadPng(s.Path("d.png").string()), 2000 / 3200.0, LightCyan);
}

TEST_F(RenderSession, WhitePaperDarkensTheLightInks) {
  const RunResult r = Render({"--output", "w.png", "--width", "3200", "--paper", "white"});
  ASSERT_EQ(r.status, 0) << r.err;
  const RgbImage img = ReadPng(s.Path("w.png").string());
  ExpectPointsInked(img, 1.0, DarkCyan);
  EXPECT_GT(CountColor(img, 255, 255, 255), 3200 * 2310 / 2);
  EXPECT_EQ(CountColor(img, 0, 0, 170), 0);
  EXPECT_GT(CountColor(img, 0, 0, 0), 1000);  // the graticule and the text, white made black
}

// The coordinates of an SVG path's "d": cairo writes "M x y L x y ... Z".
std::vector<std::pair<double, double>> PathPoints(const std::string& d) {
  std::vector<std::pair<double, double>> points;
  std::istringstream in(d);
  std::string word;
  while (in >> word) {
    if (word == "M" || word == "L") {
      double x, y;
      in >> x >> y;
      points.push_back({x, y});
    }
  }
  return points;
}

void CollectPaths(xmlNode* node, std::vector<std::string>& paths, int& texts) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "path") == 0) {
      if (xmlChar* d = xmlGetProp(n, BAD_CAST "d")) {
        paths.push_back(reinterpret_cast<const char*>(d));
        xmlFree(d);
      }
    }
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "text") == 0) ++texts;
    CollectPaths(n->children, paths, texts);
  }
}

TEST_F(RenderSession, SvgHasOnePathPerLineAtThePagePositions) {
  const RunResult r = Render({"--output", "m.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = s.ReadFile("m.svg");
  xmlDoc* doc = xmlReadMemory(svg.data(), int(svg.size()), "m.svg", nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr) << "not XML";
  xmlNode* root = xmlDocGetRootElement(doc);
  ASSERT_EQ(xmlStrcmp(root->name, BAD_CAST "svg"), 0);
  std::vector<std::string> paths;
  int texts = 0;
  CollectPaths(root, paths, texts);
  xmlFreeDoc(doc);
  const double scale = 800 / 3200.0;
  for (const auto& line : map.lines) {
    bool found = false;
    // The line's points in order, from the path's first point to its last;
    // a long edge is resampled with points of its own in between.
    for (const std::string& d : paths) {
      const auto points = PathPoints(d);
      if (points.size() < line.size()) continue;
      size_t next = 0;
      for (size_t k = 0; k < points.size() && next < line.size(); ++k)
        if (std::abs(points[k].first - line[next].x * scale) <= 0.6 * scale &&
            std::abs(points[k].second - (2310 - line[next].y) * scale) <= 0.6 * scale)
          ++next;
      const bool ends = !points.empty() && std::abs(points.back().first - line.back().x * scale) <= 0.6 * scale;
      found = found || (next == line.size() && ends);
    }
    EXPECT_TRUE(found) << "no path through the " << line.size() << " points from " << line[0].x << ","
                       << line[0].y;
  }
}

// Each <text> element: its content and the "translate(x y)" of its transform.
void CollectTexts(xmlNode* node, std::vector<std::pair<std::string, std::string>>& texts) {
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST "text") == 0) {
      xmlChar* content = xmlNodeGetContent(n);
      xmlChar* transform = xmlGetProp(n, BAD_CAST "transform");
      texts.push_back({content ? reinterpret_cast<const char*>(content) : "",
                       transform ? reinterpret_cast<const char*>(transform) : ""});
      xmlFree(content);
      xmlFree(transform);
    }
    CollectTexts(n->children, texts);
  }
}

TEST_F(RenderSession, SvgTextIsTextCentredWhereTheCgmPutsIt) {
  const RunResult r = Render({"--output", "t.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = s.ReadFile("t.svg");
  xmlDoc* doc = xmlReadMemory(svg.data(), int(svg.size()), "t.svg", nullptr, XML_PARSE_NONET);
  ASSERT_NE(doc, nullptr) << "not XML";
  std::vector<std::pair<std::string, std::string>> texts;
  CollectTexts(xmlDocGetRootElement(doc), texts);
  xmlFreeDoc(doc);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].first, "Paris");
  double x = -1, y = -1;
  ASSERT_EQ(std::sscanf(texts[0].second.c_str(), "translate(%lf %lf)", &x, &y), 2) << texts[0].second;
  EXPECT_NEAR(x, map.text.x * 0.25, 0.01);
  EXPECT_NEAR(y, (2310 - map.text.y) * 0.25, 0.01);
}

TEST_F(RenderSession, PdfReadBackByPopplerShowsThePoints) {
  if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm (poppler-utils) absent";
  const RunResult r = Render({"--output", "m.pdf"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(s.ReadFile("m.pdf").substr(0, 5), "%PDF-");
  // 800 points at 288 dots per inch: one pixel to the page unit.
  const std::string command = "cd '" + s.Dir().string() + "' && pdftoppm -r 288 -png -singlefile m.pdf back";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const RgbImage img = ReadPng(s.Path("back.png").string());
  EXPECT_EQ(img.width, 3200);
  EXPECT_EQ(img.height, 2310);
  ExpectPointsInked(img, 1.0, LightCyan);
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    const std::string text = "cd '" + s.Dir().string() + "' && pdftotext m.pdf m.txt";
    ASSERT_EQ(std::system(text.c_str()), 0);
    EXPECT_NE(s.ReadFile("m.txt").find("Paris"), std::string::npos);  // the text is text
  }
}

TEST_F(RenderSession, ErrorsGetOneLineAndLeaveNoFile) {
  std::string design = s.ReadFile("MAP.CNF");
  const size_t cut = design.find("\r\n", design.size() / 3);
  s.WriteFile("BAD.CNF", design.substr(0, cut + 2));
  MapDesign scratch;
  const DesignReadResult bad = ReadDesignText(design.substr(0, cut + 2), scratch);
  ASSERT_FALSE(bad.Ok());
  fs::create_directories(s.Path("NOPRN"));
  s.WriteFile("HUGE.CNF", design + std::string(1 << 20, ' '));
  s.WriteFile("NOPRN/MAP.CNF", design);  // its POINTS.PRN is not on drive C:
  s.WriteFile("JUNK.CNF", design + "Fills\r\n\"#zzzzzz\",\"\", 0 \r\n");
  const size_t fillsLine = size_t(std::count(design.begin(), design.end(), '\n')) + 2;

  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--render", "MAP.CNF", "--output", "m.png", "--width", "15"},
       2,
       "klux: --width 15: must be a whole number from 16 to 20000\n"},
      {{"--render", "MAP.CNF", "--output", "m.png", "--width", "20001"},
       2,
       "klux: --width 20001: must be a whole number from 16 to 20000\n"},
      {{"--render", "MAP.CNF", "--output", "m.gif"},
       2,
       "klux: --output m.gif: unknown extension; use .png, .svg, .pdf, .tif, .gpkg or .geojson\n"},
      {{"--render", "NONE.CNF", "--output", "m.png"}, 1, "klux: NONE.CNF: No such file or directory\n"},
      {{"--render", "BAD.CNF", "--output", "m.png"},
       1,
       "klux: BAD.CNF line " + std::to_string(bad.Line) + ": the file ends before the design does\n"},
      {{"--render", "HUGE.CNF", "--output", "m.png"}, 1, "klux: HUGE.CNF: larger than any design file\n"},
      {{"--render", "NOPRN", "--output", "m.png"}, 1, "klux: NOPRN: Is a directory\n"},
      {{"--render", "JUNK.CNF", "--output", "m.png"},
       1,
       "klux: JUNK.CNF line " + std::to_string(fillsLine) + ": a colour that is not #rrggbb\n"},
      {{"--render", "MAP.CNF", "--output", "NODIR/m.png", "--skip-missing"},
       1,
       "klux: NODIR/m.png: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    s.WriteFile("m.png", "old");
    const RunResult r = s.Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    // Only the warning about the missing world map may come before the error.
    const size_t at = r.err.find("klux: ", r.err.rfind("klux: warning") == std::string::npos ? 0 : r.err.find('\n') + 1);
    EXPECT_EQ(at == std::string::npos ? r.err : r.err.substr(at), c.message) << c.args[1];
    EXPECT_EQ(s.ReadFile("m.png"), "old") << c.args[1];
    for (const auto& entry : fs::directory_iterator(s.Dir()))
      EXPECT_NE(entry.path().filename().string().rfind(".klux", 0), 0u) << "left behind: " << entry.path();
  }
}

// A map without one of its files is not the design's map: the render stops
// before it draws, naming every such file on one line, unless asked to draw
// without them.
TEST_F(RenderSession, FilesTheDesignNamesThatCannotBeOpenedStopTheRender) {
  const std::string design = s.ReadFile("MAP.CNF");
  fs::create_directories(s.Path("NOPRN"));
  s.WriteFile("NOPRN/MAP.CNF", design);
  std::string onE = design;
  onE.replace(onE.find("C:\\POINTS.PRN"), 2, "E:");
  s.WriteFile("ONE.CNF", onE);
  fs::create_directories(s.Path("HERE"));
  s.WriteFile("HERE/KLUX4.MAP", std::string(2, '\0'));  // the world map's name, and no points: its end marker
  s.WriteFile("HERE/POINTS.PRN", kPoints);
  // A drive's files are those in its folder: a link that leads out is not
  // followed, and is named as such, not as a file that is not there.
  fs::create_directories(s.Path("LINKED"));
  s.WriteFile("LINKED/POINTS.PRN", kPoints);
  fs::create_symlink("../HERE/KLUX4.MAP", s.Path("LINKED/KLUX4.MAP"));
  const std::string hint = " (--skip-missing draws the map without ";
  const std::string out = "C:\\KLUX4.MAP: a link that leads out of drive C: is not followed";

  const std::string noE = "E:\\POINTS.PRN: Device unavailable: there is no drive E: (--drive E=DIR makes one)";
  struct Case {
    std::vector<std::string> args;
    std::string error;    // "" for a render that draws
    std::string leftOut;  // the warnings of --skip-missing
  } cases[] = {
      {{"MAP.CNF"},
       "klux: C:\\KLUX4.MAP: File not found" + hint + "it)\n",
       "klux: warning: C:\\KLUX4.MAP: File not found; left out\n"},
      {{"NOPRN/MAP.CNF", "--drive", "C=NOPRN"},
       "klux: C:\\KLUX4.MAP: File not found; C:\\POINTS.PRN: File not found" + hint + "them)\n",
       "klux: warning: C:\\KLUX4.MAP: File not found; left out\n"
       "klux: warning: C:\\POINTS.PRN: File not found; left out\n"},
      {{"ONE.CNF", "--drive", "C=HERE"}, "klux: " + noE + hint + "it)\n", "klux: warning: " + noE + "; left out\n"},
      {{"ONE.CNF", "--drive", "C=HERE", "--drive", "E=HERE"}, "", ""},
      {{"MAP.CNF", "--drive", "C=LINKED"}, "klux: " + out + hint + "it)\n", "klux: warning: " + out + "; left out\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--render"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--output", "m.png", "--no-georef"});
    s.WriteFile("m.png", "old");
    RunResult r = s.Run(args);
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
      EXPECT_EQ(r.err, "") << c.args[0];
      ExpectPointsInked(ReadPng(s.Path("m.png").string()), 2000 / 3200.0, LightCyan);
      continue;
    }
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.err, c.error) << c.args[0];
    EXPECT_EQ(s.ReadFile("m.png"), "old") << c.args[0];

    // Asked to, it draws what it can, and says what it left out.
    args.push_back("--skip-missing");
    r = s.Run(args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
    EXPECT_EQ(r.err, c.leftOut) << c.args[0];
    EXPECT_EQ(PngSize(s.ReadFile("m.png")), std::make_pair(2000, 1444)) << c.args[0];
  }
}

// A world map cut short draws what it holds and says how much of its end
// was no whole record; an empty one says so too, once, however often the
// map reads it (the land is filled from it first). Run passes over both
// without a word, as it always has.
TEST_F(RenderSession, AWorldMapCutShortIsToldOnStandardError) {
  std::ifstream in(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", std::ios::binary);
  const std::string world{std::istreambuf_iterator<char>(in), {}};
  const std::string told = "klux: warning: C:\\KLUX4.MAP: ";
  const struct {
    size_t length;
    std::string warning;
  } cases[] = {
      {6 * 1000 + 4, told + "the last 4 bytes are not a whole record\n"},
      {6 * 1000 + 1, told + "the last byte is not a whole record\n"},
      {0, told + "the file is empty\n"},
      {world.size(), ""},
  };
  for (const auto& c : cases) {
    s.WriteFile("KLUX4.MAP", world.substr(0, c.length));
    for (const bool land : {false, true}) {
      std::vector<std::string> args{"--render", "MAP.CNF", "--output", "m.png", "--width", "200", "--no-georef"};
      if (land) args.insert(args.end(), {"--land", "#00aa00"});
      const RunResult r = s.Run(args);
      EXPECT_EQ(r.status, 0) << c.length << r.err;
      EXPECT_EQ(r.err, c.warning) << c.length << (land ? " with the land filled" : "");
    }
  }
}

TEST_F(RenderSession, WithoutTheRenderModuleNoPictureIsClaimed) {
  // A copy of the program without klux-render.so beside it.
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  s.UseProgram(exe);

  RunResult r = Render({"--output", "m.png"});
  EXPECT_EQ(r.status, 1);
  const size_t at = r.err.find("klux: pictures need klux-render.so beside the program");
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n', at), r.err.size() - 1) << r.err;
  EXPECT_FALSE(fs::exists(s.Path("m.png")));

  r = s.RunKeys("<Ctrl-S><Cells none.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(s.CellRows("none.txt")[0].find("Not saved: no renderer"), std::string::npos) << s.CellRows("none.txt")[0];
  EXPECT_FALSE(fs::exists(s.Path("MAP.PNG")));

  // The module is there, but Cairo is not: the package to install is named,
  // on standard error and in the window.
  std::ifstream built(fs::path(KLUX_EXE).parent_path() / "klux-render.so", std::ios::binary);
  std::string module((std::istreambuf_iterator<char>(built)), std::istreambuf_iterator<char>());
  const size_t cairo = module.find(std::string("libcairo.so.2\0", 14));
  ASSERT_NE(cairo, std::string::npos);
  module[cairo + 12] = '9';  // a Cairo no system has
  program.WriteFile("klux-render.so", module);
  r = Render({"--output", "m.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("klux: pictures need Cairo: install libcairo2 and libxml2 (libcairo.so.9: "), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(s.Path("m.png")));
  r = s.RunKeys("<Ctrl-S><Cells why.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string window;
  for (const std::string& row : s.CellRows("why.txt")) window += row + "\n";
  EXPECT_NE(window.find("Not saved: no renderer"), std::string::npos) << window;
  EXPECT_NE(window.find("NO PICTURE CAN BE SAVED!"), std::string::npos) << window;
  EXPECT_NE(window.find("pictures need Cairo: install libcairo2 and libxml2"), std::string::npos) << window;
}

// The GDAL modules are there but GDAL is not: the package to install is
// named, as for Cairo, and the picture is not claimed.
TEST_F(RenderSession, WithoutGdalTheModuleNamesThePackage) {
  Session program;
  const fs::path exe = program.Path("klux");
  fs::copy_file(KLUX_EXE, exe);
  fs::permissions(exe, fs::perms::owner_all);
  const fs::path built = fs::path(KLUX_EXE).parent_path();
  fs::copy_file(built / "klux-render.so", program.Path("klux-render.so"));
  std::ifstream in(built / "klux-geo.so", std::ios::binary);
  std::string module((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t gdal = module.find(std::string("libgdal.so.", 11));
  ASSERT_NE(gdal, std::string::npos);
  module[gdal + 11] = '9';  // a GDAL no system has
  program.WriteFile("klux-geo.so", module);
  s.UseProgram(exe);
  s.WriteFile("m.tif", "old");

  const RunResult r = Render({"--output", "m.tif"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("georeferenced files need GDAL: install libgdal"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(libgdal.so.9"), std::string::npos) << r.err;
  EXPECT_EQ(s.ReadFile("m.tif"), "old");
}

TEST_F(RenderSession, CtrlSSavesBesideTheDesignAndConfirms) {
  fs::create_directories(s.Path("MAPS"));
  fs::remove(s.Path("MAP.CGM"));  // else the CGM name dialog asks to write over it
  const RunResult r = s.RunKeys(DesignKeys("MAPS\\WORLD.CNF") + "<Cells saved.txt>" +
                                "<Ctrl-S><Cells ask.txt><Enter><Cells done.txt>" +
                                "<Ctrl-S><Bksp><Bksp><Bksp>PDF<Enter><Ctrl-S><Esc><Cells esc.txt>" +
                                // The PNG again: asked, "edit filename" goes back to the name.
                                "<Ctrl-S><Enter><Cells exists.txt><Enter><Cells again.txt><Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  // Saving the design says so as saving the picture does.
  EXPECT_EQ(s.CellRows("saved.txt")[0].substr(0, 80).find("Saved WORLD.CNF") != std::string::npos, true)
      << s.CellRows("saved.txt")[0];
  std::string ask;
  for (const std::string& row : s.CellRows("ask.txt")) ask += row + "\n";
  EXPECT_NE(ask.find("SAVE MAP AS PNG, SVG, PDF, TIF, GPK OR GEO"), std::string::npos) << ask;
  EXPECT_NE(ask.find("C:\\MAPS\\WORLD.PNG"), std::string::npos) << ask;
  EXPECT_EQ(s.CellRows("done.txt")[0].substr(0, 80).find("Saved WORLD.PNG") != std::string::npos, true)
      << s.CellRows("done.txt")[0];
  EXPECT_EQ(PngSize(s.ReadFile("MAPS/WORLD.PNG")), std::make_pair(2000, 1444));
  auto screenText = [&](const std::string& dump) {
    std::string all;
    for (const std::string& row : s.CellRows(dump)) all += row + "\n";
    return all;
  };
  EXPECT_NE(screenText("exists.txt").find("FILENAME ALREADY EXISTS!"), std::string::npos);
  EXPECT_NE(screenText("again.txt").find("SAVE MAP AS PNG, SVG, PDF, TIF, GPK OR GEO"), std::string::npos);
  EXPECT_EQ(s.ReadFile("MAPS/WORLD.PDF").substr(0, 5), "%PDF-");
  ExpectPointsInked(ReadPng(s.Path("MAPS/WORLD.PNG").string()), 2000 / 3200.0, LightCyan);
}

}  // namespace
}  // namespace klux::testing
