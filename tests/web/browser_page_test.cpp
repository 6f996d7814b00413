// The WebAssembly page in headless Chromium, driven through the DevTools
// protocol with real key and mouse events: its canvas must show what the
// native headless program shows, pixel for pixel, the files it writes must
// be the native program's byte for byte, and drive C: must survive a reload.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "session.h"

namespace klux::testing {
namespace {
namespace fs = std::filesystem;

// Why the browser tests cannot run here, or empty.
std::string Missing() {
  if (std::string(KLUX_CHROMIUM).empty() || !fs::exists(KLUX_CHROMIUM)) return "no Chromium";
  if (std::string(KLUX_NODE).empty()) return "no node";
  if (!fs::exists(fs::path(KLUX_WEB_PAGE_DIR) / "index.html")) return "the page is not built (no emcc?)";
  return {};
}

#define SKIP_WITHOUT_BROWSER()                                  \
  do {                                                          \
    if (std::string why = Missing(); !why.empty()) GTEST_SKIP() << why; \
  } while (0)

std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A query part with the key script escaped.
std::string Query(const std::string& display, bool mouse, const std::string& keys = "") {
  std::string q = "?bare=1&display=" + display + "&mouse=" + (mouse ? "1" : "0");
  if (!keys.empty()) {
    q += "&keys=";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : keys) {
      if (std::isalnum(c)) {
        q += char(c);
      } else {
        q += '%';
        q += hex[c >> 4];
        q += hex[c & 15];
      }
    }
  }
  return q;
}

// Runs the driver on these steps (JSON objects) in the session's folder.
// Returns its standard error when it failed, else empty.
std::string Drive(const Session& s, const std::vector<std::string>& steps) {
  std::string job = "{\"chromium\": " + JsonText(KLUX_CHROMIUM) + ", \"page\": " + JsonText(KLUX_WEB_PAGE_DIR) +
                    ", \"profile\": " + JsonText((s.Dir() / "profile").string()) + ", \"steps\": [";
  for (size_t i = 0; i < steps.size(); ++i) job += (i ? ",\n" : "\n") + steps[i];
  job += "]}";
  s.WriteFile("job.json", job);
  const std::string command = "cd '" + s.Dir().string() + "' && timeout 300 '" + KLUX_NODE + "' '" +
                              KLUX_CDP_DRIVER + "' job.json > driver.out 2> driver.err";
  const int status = std::system(command.c_str());
  if (status == 0) return {};
  return "driver status " + std::to_string(status) + ": " + s.ReadFile("driver.err");
}

std::string Step(const std::string& name, const std::string& value) {
  return "{" + JsonText(name) + ": " + value + "}";
}

// Pixels that differ between two pictures, or a note why they cannot be
// compared; empty when they are the same.
std::string Difference(const RgbImage& native, const RgbImage& browser) {
  if (!native.Ok() || !browser.Ok()) return "unreadable picture";
  if (native.width != browser.width || native.height != browser.height)
    return "sizes " + std::to_string(native.width) + "x" + std::to_string(native.height) + " and " +
           std::to_string(browser.width) + "x" + std::to_string(browser.height);
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < native.height; ++y)
    for (int x = 0; x < native.width; ++x) {
      const size_t at = (size_t(y) * size_t(native.width) + size_t(x)) * 3;
      if (native.rgb[at] != browser.rgb[at] || native.rgb[at + 1] != browser.rgb[at + 1] ||
          native.rgb[at + 2] != browser.rgb[at + 2]) {
        if (!differing++) firstX = x, firstY = y;
      }
    }
  if (!differing) return {};
  return std::to_string(differing) + " pixels differ, the first at " + std::to_string(firstX) + "," +
         std::to_string(firstY);
}

void CopyWorldMap(const Session& s) {
  fs::copy_file(fs::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// The screens of a table of cases: the native program's <Shot> after a key
// script, and the page's canvas after the same keys typed and clicked.
TEST(BrowserPage, CanvasShowsWhatTheNativeProgramShows) {
  SKIP_WITHOUT_BROWSER();
  struct Input {
    std::string keys;  // typed, in key script names
    int clickX = -1, clickY = -1;
  };
  const struct {
    const char* what;
    const char* display;
    bool mouse;
    std::vector<Input> inputs;
  } cases[] = {
      {"start screen", "VGA", false, {}},
      {"world map after Alt R Enter", "VGA", false, {{"<Alt>R<Enter>"}}},
      {"CGA world map", "CGA", false, {{"<Alt>R<Enter>"}}},
      {"EGA start screen", "EGA", false, {}},
      {"limits dialog opened with clicks on Map Design and Map Boundaries", "VGA", true,
       {{"", 150, 6}, {"", 150, 35}}},
      {"menu opened with Alt+letter", "VGA", false, {{"<Alt-I>"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    CopyWorldMap(s);
    std::string keys;
    std::vector<std::string> steps = {Step("open", JsonText(Query(c.display, c.mouse)))};
    for (const Input& in : c.inputs) {
      if (in.clickX >= 0) {
        keys += "<Click " + std::to_string(in.clickX) + " " + std::to_string(in.clickY) + ">";
        steps.push_back(Step("click", "[" + std::to_string(in.clickX) + ", " + std::to_string(in.clickY) + "]"));
      } else {
        keys += in.keys;
        steps.push_back(Step("keys", JsonText(in.keys)));
      }
    }
    steps.push_back(Step("canvas", JsonText(s.Path("browser.png").string())));
    ASSERT_EQ(s.RunKeys(keys + "<Shot native.png>", {c.mouse ? "--mouse" : "--no-mouse", c.display}).status, 0);
    ASSERT_EQ(Drive(s, steps), "");
    EXPECT_EQ(Difference(ReadPng(s.Path("native.png").string()), ReadPng(s.Path("browser.png").string())), "");
  }
}

// The bare page shows the canvas alone at 1x in the top left corner: the
// page's own picture there is the program's screen.
TEST(BrowserPage, BarePageShowsTheCanvasAtOneToOne) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  CopyWorldMap(s);
  ASSERT_EQ(s.RunKeys("<Shot native.png>", {"CGA"}).status, 0);
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("CGA", false))),
                      "{\"screenshot\": " + JsonText(s.Path("page.png").string()) + ", \"clip\": [0, 0, 640, 200]}",
                      "{\"screenshot\": " + JsonText(s.Path("below.png").string()) + ", \"clip\": [0, 200, 640, 8]}"}),
            "");
  EXPECT_EQ(Difference(ReadPng(s.Path("native.png").string()), ReadPng(s.Path("page.png").string())), "");
  // Below the canvas: the page's black, no margin, no panel.
  const RgbImage below = ReadPng(s.Path("below.png").string());
  ASSERT_TRUE(below.Ok());
  EXPECT_EQ(below.Count(0, 0, 0), below.width * below.height);
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Key scripts that write every kind of file, played by the native program
// and by the page: the same files come out, byte for byte.
TEST(BrowserPage, KeyScriptsWriteTheSameFiles) {
  SKIP_WITHOUT_BROWSER();
  const std::string run = "<Alt>R<Enter>";
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"ASCII map, PIC and CGM", "<Alt>IA<Enter>MAP.TXT<Enter><Enter><Alt>ICMAP.PIC<Enter><Enter>"
                                 "<Alt>IGMAP.CGM<Enter><Enter>" + run},
      {"grid file", "<Alt>MG<Down><Down><Enter><Alt>IA<Down><Enter>GRID.TXT<Enter><Enter>" + run},
      {"PCX of the screen", run + "<Alt>IXSHOT.PCX<Enter><Enter>"},
      {"design file", "<Alt>MVWORLD.CNF<Enter><Enter>"},
      {"printer stream LPT1", run + "<Alt>IP<Home><Down><Space><End><Enter><Enter>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session native, browser;
    CopyWorldMap(native);
    const std::string keys = c.keys + "<Quit>";
    ASSERT_EQ(native.RunKeys(keys, {"VGA"}).status, 0);
    ASSERT_EQ(Drive(browser, {Step("open", JsonText(Query("VGA", false, keys))),
                              Step("files", JsonText((browser.Dir() / "C").string()))}),
              "");
    fs::remove(native.Path(".stdout"));
    fs::remove(native.Path(".stderr"));
    const std::vector<std::string> names = FileNames(native.Dir());
    EXPECT_GT(names.size(), 1u) << "nothing written";
    EXPECT_EQ(FileNames(browser.Dir() / "C"), names);
    for (const std::string& name : names)
      EXPECT_TRUE(Contents(native.Dir() / name) == Contents(browser.Dir() / "C" / name)) << name << " differs";
  }
}

// Drive C: lives in the browser's storage: a file written, the page
// reloaded, and the file is there, as the program sees it.
TEST(BrowserPage, DriveCSurvivesAReload) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string out = s.Path("after.json").string();
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false, "<Alt>MVKEPT.CNF<Enter><Enter>"))),
                      Step("settled", "true"),
                      Step("reload", JsonText(Query("VGA", false, "<Alt>MR<Cells SEEN.TXT><Esc><Esc>"))),
                      "{\"eval\": \"Module.kluxPage.files()\", \"out\": " + JsonText(out) + "}",
                      "{\"eval\": \"FS.readFile('/c/SEEN.TXT', {encoding: 'utf8'})\", \"out\": " +
                          JsonText(s.Path("seen.json").string()) + "}"}),
            "");
  const std::string files = s.ReadFile("after.json");
  EXPECT_NE(files.find("\"KEPT.CNF\""), std::string::npos) << files;
  // The recall dialog lists it.
  EXPECT_NE(s.ReadFile("seen.json").find("KEPT"), std::string::npos) << s.ReadFile("seen.json");
}

}  // namespace
}  // namespace klux::testing
