// The WebAssembly page in headless Chromium, driven through the DevTools
// protocol with real key and mouse events: its canvas must show what the
// native headless program shows, pixel for pixel, the files it writes must
// be the native program's byte for byte, and drive C: must survive a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gis/gis_fixture.h"
#include "platform/dos/short_names.h"
#include "platform/web/canvas_view.h"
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
      {"error message over a dialog opened with clicks", "VGA", true,
       {{"", 150, 6}, {"", 150, 35}, {"<Tab><Tab>000<Enter><Tab><Tab><Tab><Tab><Enter>"}}},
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

// The full page at sizes of its own: at a whole multiple the picture is an
// exact nearest-pixel copy; at any other size clicks still land on the mode
// pixels they point at.
TEST(BrowserPage, PictureAndMouseAtOtherSizes) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  CopyWorldMap(s);
  ASSERT_EQ(s.RunKeys("<Click 150 6><Click 150 35><Shot native.png>", {"--mouse", "VGA"}).status, 0);
  auto sized = [](int w, int h) {
    return "{\"eval\": \"(() => { const e = document.getElementById('screen'); e.style.flex = 'none'; "
           "e.style.width = '" + std::to_string(w) + "px'; e.style.height = '" + std::to_string(h) +
           "px'; return new Promise((r) => setTimeout(r, 200)); })()\", \"out\": \"/dev/null\"}";
  };
  // 1000 x 700: a 933 x 700 picture, 33 pixels in from the left.
  const CanvasPicture p = PlacePicture(640, 480, 1000, 700, false);
  auto at = [&](int mx, int my) {
    const double x = p.x + (mx + 0.5) * p.width / 640.0, y = p.y + (my + 0.5) * p.height / 480.0;
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
  };
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA&mouse=1")), sized(1000, 700),
                      Step("click", at(150, 6)), Step("click", at(150, 35)), sized(1280, 960),
                      Step("canvas", JsonText(s.Path("double.png").string()))}),
            "");
  const RgbImage native = ReadPng(s.Path("native.png").string());
  ASSERT_TRUE(native.Ok());
  RgbImage doubled;
  doubled.width = native.width * 2;
  doubled.height = native.height * 2;
  for (int y = 0; y < doubled.height; ++y)
    for (int x = 0; x < doubled.width; ++x)
      for (int k = 0; k < 3; ++k)
        doubled.rgb.push_back(native.rgb[(size_t(y / 2) * size_t(native.width) + size_t(x / 2)) * 3 + size_t(k)]);
  EXPECT_EQ(Difference(doubled, ReadPng(s.Path("double.png").string())), "");
}

// A design file uploaded into C: is there for the program (its recall
// dialog lists it, as the native program's does) and downloads unchanged.
TEST(BrowserPage, UploadIntoDriveCAndDownload) {
  SKIP_WITHOUT_BROWSER();
  Session native, browser;
  CopyWorldMap(native);
  ASSERT_EQ(native.RunKeys("<Alt>MVUPLOADED.CNF<Enter><Enter><Quit>", {"VGA"}).status, 0);
  const fs::path uploaded = browser.Path("UPLOADED.CNF");
  fs::copy_file(native.Path("UPLOADED.CNF"), uploaded);
  ASSERT_EQ(native.RunKeys("<Alt>MR<Shot native.png>", {"VGA"}).status, 0);
  ASSERT_EQ(Drive(browser, {Step("open", JsonText(Query("VGA", false))),
                            Step("upload", "[" + JsonText(uploaded.string()) + "]"), Step("keys", JsonText("<Alt>MR")),
                            Step("canvas", JsonText(browser.Path("browser.png").string())),
                            "{\"download\": \"UPLOADED.CNF\", \"to\": " +
                                JsonText((browser.Dir() / "downloads").string()) + "}"}),
            "");
  EXPECT_EQ(Difference(ReadPng(native.Path("native.png").string()), ReadPng(browser.Path("browser.png").string())), "");
  EXPECT_TRUE(native.ReadFile("UPLOADED.CNF") == browser.ReadFile("downloads/UPLOADED.CNF"));
}

// The text screens (HELP here) are written on the page, as the native
// program writes them to standard output.
TEST(BrowserPage, TextScreensShowOnThePage) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const RunResult native = s.Run({"--headless", "HELP"});
  ASSERT_EQ(native.status, 0);
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?bare=1&display=HELP")),
                      "{\"eval\": \"document.getElementById('message').textContent\", \"text\": true, "
                      "\"out\": " + JsonText(s.Path("page.txt").string()) + "}",
                      "{\"eval\": \"Module.kluxPage.status()\", \"out\": " +
                          JsonText(s.Path("status.json").string()) + "}"}),
            "");
  ASSERT_FALSE(native.out.empty());
  const std::string page = s.ReadFile("page.txt");
  EXPECT_EQ(page.substr(0, native.out.size()), native.out);
  EXPECT_EQ(s.ReadFile("status.json"), "0");
}

// The speaker's beeps sound through WebAudio once the user has touched the
// page: here the error beep of a message window.
TEST(BrowserPage, BeepsSoundAfterTheFirstGesture) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", true))), Step("click", "[150, 6]"),
                      Step("click", "[150, 35]"),
                      "{\"eval\": \"Module.kluxPage.tonesSounded()\", \"out\": " +
                          JsonText(s.Path("before.json").string()) + "}",
                      Step("keys", JsonText("<Tab><Tab>000<Enter><Tab><Tab><Tab><Tab><Enter>")),
                      "{\"eval\": \"Module.kluxPage.tonesSounded()\", \"out\": " +
                          JsonText(s.Path("after.json").string()) + "}"}),
            "");
  EXPECT_EQ(s.ReadFile("before.json"), "0");
  EXPECT_GT(std::atoi(s.ReadFile("after.json").c_str()), 0);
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
    const char* file;  // one of the files written
    std::string keys;
  } cases[] = {
      {"POINTS.TXT", "<Alt>IA<Enter>POINTS.TXT<Enter><Enter>" + run},
      {"MAP.PIC", "<Alt>ICMAP.PIC<Enter><Enter>" + run},
      {"MAP.CGM", "<Alt>IGMAP.CGM<Enter><Enter>" + run},
      {"GRID.TXT", "<Alt>MG<Down><Down><Enter><Alt>IA<Down><Enter>GRID.TXT<Enter><Enter>" + run},
      {"SHOT.PCX", run + "<Alt>IXSHOT.PCX<Enter><Enter>"},
      {"WORLD.CNF", "<Alt>MVWORLD.CNF<Enter><Enter>"},
      {"LPT1.PRN", run + "<Alt>IP<Home><Down><Space><End><Enter><Enter>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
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
    EXPECT_TRUE(std::find(names.begin(), names.end(), c.file) != names.end()) << "not written";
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

std::string Eval(const std::string& expression, const fs::path& out, bool text = false) {
  return "{\"eval\": " + JsonText(expression) + (text ? ", \"text\": true" : "") + ", \"out\": " +
         JsonText(out.string()) + "}";
}

// Resolves with the notice's text once the page offers "Use it here".
const char* kOfferedNotice =
    "new Promise((resolve) => { const t = setInterval(() => { if (!document.getElementById('use-here').hidden) "
    "{ clearInterval(t); resolve(document.getElementById('notice-text').textContent); } }, 20); })";

// Two tabs on one drive C:: the second asks for it, the first saves its
// files and stops; input in the stopped tab changes nothing, and a third
// tab finds the files of both.
TEST(BrowserPage, TabsHandDriveCOverAndKeepEachOthersFiles) {
  SKIP_WITHOUT_BROWSER();
  const struct {
    const char* what;
    const char* before;  // run in each tab before the page
  } cases[] = {
      {"with Web Locks", ""},
      // A page served over plain http from another machine has no Web Locks.
      {"with the channel alone", "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    const std::string before = Step("before", JsonText(c.before));
    ASSERT_EQ(Drive(s, {before, Step("open", JsonText(Query("VGA", true, "<Alt>MVA.CNF<Enter><Enter>"))),
                        Step("settled", "true"), Step("tab", "1"), before,
                        "{\"open\": " + JsonText(Query("VGA", true, "<Alt>MVB.CNF<Enter><Enter>")) + ", \"wait\": false}",
                        Eval(kOfferedNotice, s.Path("second.json")), Step("press", JsonText("#use-here")),
                        Step("settled", "true"),
                        // The pointer and keys in the first tab, which used to write its C: back.
                        Step("tab", "0"), Step("click", "[100, 100]"),
                        Step("keys", JsonText("<Alt>MVA2.CNF<Enter><Enter>")),
                        Eval("document.getElementById('notice-text').textContent", s.Path("first.json")),
                        Eval("Module.kluxPage.files()", s.Path("first-files.json")), Step("sleep", "500"),
                        Step("tab", "2"), before, "{\"open\": " + JsonText(Query("VGA", false)) + ", \"wait\": false}",
                        Eval(kOfferedNotice, s.Path("third-notice.json")), Step("press", JsonText("#use-here")),
                        Eval("Module.kluxPage.files()", s.Path("third.json"))}),
              "");
    EXPECT_EQ(s.ReadFile("second.json"), "\"KARTOLUX is open in another tab\"");
    EXPECT_EQ(s.ReadFile("first.json"), "\"KARTOLUX is open in another tab\"");
    // The stopped tab heard none of the keys.
    EXPECT_EQ(s.ReadFile("first-files.json").find("A2.CNF"), std::string::npos) << s.ReadFile("first-files.json");
    const std::string third = s.ReadFile("third.json");
    EXPECT_NE(third.find("\"A.CNF\""), std::string::npos) << third;
    EXPECT_NE(third.find("\"B.CNF\""), std::string::npos) << third;
  }
}

// The paths drive C: has in the browser's storage.
const char* kStoredPaths =
    "new Promise((resolve, reject) => { const r = indexedDB.open('/c', 21); r.onsuccess = () => { "
    "const keys = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys(); "
    "keys.onsuccess = () => { r.result.close(); resolve(keys.result.sort()); }; }; })";

// Puts a small file into drive C:'s storage behind the page's back, as
// another tab would.
std::string StoreAside(const std::string& path) {
  return "new Promise((resolve, reject) => { const r = indexedDB.open('/c', 21); r.onsuccess = () => { "
         "const tx = r.result.transaction(['FILE_DATA'], 'readwrite'); tx.objectStore('FILE_DATA').put("
         "{timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('aside')}, '" + path + "'); "
         "tx.oncomplete = () => { r.result.close(); resolve(true); }; tx.onerror = () => reject(tx.error); }; })";
}

// A save writes what this tab changed and deletes only what it deleted: a
// file it never saw (stored by another tab) stays.
TEST(BrowserPage, SavingNeverDeletesAFileThisTabDidNotDelete) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Eval(StoreAside("/c/OTHER.CNF"), s.Path("other.json")),
                      Step("keys", JsonText("<Alt>MVMINE.CNF<Enter><Enter>")), Step("settled", "true"),
                      // What this tab deletes goes.
                      Eval("(FS.unlink('/c/KLUX4.MAP'), Module.kluxPage.settled())", s.Path("deleted.json")),
                      Eval(kStoredPaths, s.Path("stored.json"))}),
            "");
  EXPECT_EQ(s.ReadFile("deleted.json"), "true");
  EXPECT_EQ(s.ReadFile("stored.json"), "[\"/c/MINE.CNF\",\"/c/OTHER.CNF\"]");
}

// A replacement stored just before the page closed, before its rename,
// is no file of the drive: it is dropped.
TEST(BrowserPage, AReplacementLeftByAnInterruptedSaveIsDropped) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Step("settled", "true"),
                      Eval(StoreAside("/c/.klux-7-0.tmp"), s.Path("stored.json")), Step("reload", JsonText(Query("VGA", false))),
                      Eval("FS.readdir('/c').join(' ')", s.Path("drive.txt"), true), Step("settled", "true"),
                      Eval(kStoredPaths, s.Path("after.json"))}),
            "");
  EXPECT_EQ(s.ReadFile("drive.txt"), ". .. KLUX4.MAP");
  EXPECT_EQ(s.ReadFile("after.json"), "[\"/c/KLUX4.MAP\"]");
}

// A store that refuses or never answers: the save ends with the program's
// own full-disk window, the program goes on answering keys, and the old
// file stays, on the page and in the browser's storage.
TEST(BrowserPage, AFailingStoreEndsTheSaveWithTheDiskErrorWindow) {
  SKIP_WITHOUT_BROWSER();
  const std::string save = "<Alt>MVKEPT.CNF<Enter><Tab><Enter><Enter>", after = "<Enter><Alt>P";
  Session native;
  CopyWorldMap(native);
  native.WriteFile("KEPT.CNF", "old design\r\n");
  ASSERT_EQ(native.Run({"--headless", "--keys", save + "<Shot error.png>" + after + "<Shot after.png>", "VGA"}, 120,
                       {{"KLUX_TEST_DISK_FULL_AFTER", "0"}})
                .status,
            0);
  const struct {
    const char* what;
    const char* breakStore;
    bool uploadRefused;
  } cases[] = {
      {"put fails",
       "IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', "
       "'QuotaExceededError'); }; true",
       true},
      {"put never answers",
       "IDBObjectStore.prototype.put = function () { return {}; }; "
       "for (const k of ['oncomplete', 'onabort', 'onerror']) Object.defineProperty(IDBTransaction.prototype, k, "
       "{ set() {}, get() { return null; }, configurable: true }); true",
       true},
      // The replacement itself would be taken; only its final name is refused.
      {"the saved name alone refused",
       "(() => { const put = IDBObjectStore.prototype.put; IDBObjectStore.prototype.put = function (v, k) { "
       "if (k === '/c/KEPT.CNF') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); "
       "return put.call(this, v, k); }; return true; })()",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.WriteFile("UP.TXT", "uploaded\r\n");
    const std::string kept = "FS.readFile('/c/KEPT.CNF', {encoding: 'utf8'})";
    ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))),
                        Eval("(FS.writeFile('/c/KEPT.CNF', 'old design\\r\\n'), Module.kluxPage.settled())",
                             s.Path("old.json")),
                        Eval(c.breakStore, s.Path("broken.json")), Step("keys", JsonText(save)),
                        Step("canvas", JsonText(s.Path("error.png").string())), Step("keys", JsonText(after)),
                        Step("canvas", JsonText(s.Path("after.png").string())),
                        Eval(kept, s.Path("page.txt"), true), Eval("Module.kluxPage.files()", s.Path("files.json")),
                        Eval("document.getElementById('storage-note').textContent", s.Path("note.txt"), true),
                        Step("upload", "[" + JsonText(s.Path("UP.TXT").string()) + "]"),
                        Eval("document.getElementById('storage-note').textContent", s.Path("upload.txt"), true),
                        Step("reload", JsonText(Query("VGA", false))), Eval(kept, s.Path("stored.txt"), true),
                        Eval("Module.kluxPage.files()", s.Path("stored-files.json"))}),
              "");
    ASSERT_EQ(s.ReadFile("old.json"), "true");
    EXPECT_EQ(Difference(ReadPng(native.Path("error.png").string()), ReadPng(s.Path("error.png").string())), "");
    EXPECT_EQ(Difference(ReadPng(native.Path("after.png").string()), ReadPng(s.Path("after.png").string())), "");
    EXPECT_EQ(s.ReadFile("page.txt"), "old design\r\n");
    EXPECT_EQ(s.ReadFile("stored.txt"), "old design\r\n");
    EXPECT_EQ(s.ReadFile("files.json"), "[\"KEPT.CNF\",\"KLUX4.MAP\"]");
    EXPECT_NE(s.ReadFile("note.txt").find("could not be saved"), std::string::npos) << s.ReadFile("note.txt");
    if (c.uploadRefused) {
      // An upload that cannot be kept is not left on C: to be lost later.
      EXPECT_NE(s.ReadFile("upload.txt").find("UP.TXT was not put on drive C:"), std::string::npos)
          << s.ReadFile("upload.txt");
      EXPECT_EQ(s.ReadFile("stored-files.json"), "[\"KEPT.CNF\",\"KLUX4.MAP\"]");
    } else {
      EXPECT_EQ(s.ReadFile("stored-files.json"), "[\"KEPT.CNF\",\"KLUX4.MAP\",\"UP.TXT\"]");
    }
  }
}

const char* kCursor = "getComputedStyle(Module.canvas).cursor";

// The first picture fills the page as any later one does: 4:3, as large as
// fits, centred; and loading (with the pointer moving over the page) puts
// no error in the console.
TEST(BrowserPage, FirstScreenIsFittedAndLoadsWithoutConsoleErrors) {
  SKIP_WITHOUT_BROWSER();
  // The start screen's last rows are black: the picture ends below its
  // last lit row.
  Session native;
  CopyWorldMap(native);
  ASSERT_EQ(native.RunKeys("<Shot native.png>", {"--mouse", "VGA"}).status, 0);
  const RgbImage start = ReadPng(native.Path("native.png").string());
  ASSERT_TRUE(start.Ok());
  int lastLitRow = -1;
  for (int y = 0; y < start.height; ++y)
    for (int x = 0; x < start.width; ++x) {
      const size_t at = (size_t(y) * size_t(start.width) + size_t(x)) * 3;
      if (start.rgb[at] || start.rgb[at + 1] || start.rgb[at + 2]) lastLitRow = y;
    }
  for (const auto& [w, h] : {std::pair{1016, 640}, std::pair{800, 560}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Session s;
    ASSERT_EQ(Drive(s, {"{\"viewport\": [" + std::to_string(w) + ", " + std::to_string(h) + "]}",
                        "{\"open\": " + JsonText("?display=VGA&mouse=1") + ", \"moving\": true}",
                        Step("canvas", JsonText(s.Path("first.png").string())),
                        Eval("[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, "
                             "Module.canvas.clientHeight].join(' ')",
                             s.Path("size.txt"), true),
                        // The system pointer shows in the margin, the program's over the picture.
                        Step("move", "[3, 200]"), Eval(kCursor, s.Path("margin.txt"), true),
                        Step("move", "[" + std::to_string(w / 2) + ", 200]"), Eval(kCursor, s.Path("picture.txt"), true),
                        Step("console", JsonText(s.Path("console.json").string()))}),
              "");
    EXPECT_EQ(s.ReadFile("console.json"), "[]");
    EXPECT_EQ(s.ReadFile("margin.txt"), "auto");
    EXPECT_EQ(s.ReadFile("picture.txt"), "none");
    std::istringstream size(s.ReadFile("size.txt"));
    int cw = 0, ch = 0, clientW = 0, clientH = 0;
    size >> cw >> ch >> clientW >> clientH;
    EXPECT_EQ(cw, clientW);
    EXPECT_EQ(ch, clientH);
    const RgbImage first = ReadPng(s.Path("first.png").string());
    ASSERT_TRUE(first.Ok());
    ASSERT_EQ(first.width, cw);
    // Where the picture is: the start screen's menu bar and status line
    // reach its every edge.
    int left = first.width, right = -1, top = first.height, bottom = -1;
    for (int y = 0; y < first.height; ++y)
      for (int x = 0; x < first.width; ++x) {
        const size_t at = (size_t(y) * size_t(first.width) + size_t(x)) * 3;
        if (first.rgb[at] || first.rgb[at + 1] || first.rgb[at + 2]) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    const CanvasPicture p = PlacePicture(640, 480, cw, ch, false);
    EXPECT_NEAR(left, p.x, 1);
    EXPECT_NEAR(right, p.x + p.width - 1, 1);
    EXPECT_NEAR(top, p.y, 1);
    EXPECT_NEAR(bottom, p.y + (lastLitRow + 1) * p.height / start.height - 1, 1);
    EXPECT_NEAR(left, first.width - 1 - right, 1);
  }
}

// On a slow line the page counts the bytes loaded, and takes no upload
// until drive C: is there. From a server that sends the gzip copies it
// counts the bytes sent, not those unpacked, and once the program's code
// is on its way it shows the total: the gzip copies' sizes, which is what
// the browser is sent.
TEST(BrowserPage, LoadingShowsProgressAndUploadsWaitForDriveC) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  // Every text the notice showed while loading, and the upload button then.
  const std::string record =
      "window.texts = []; new MutationObserver(() => { const text = "
      "document.getElementById('notice-text').textContent; if (/^Loading KARTOLUX: /.test(text) && "
      "!document.getElementById('notice').hidden) texts.push([text, document.getElementById('upload-button').disabled]); })"
      ".observe(document, { subtree: true, childList: true, characterData: true });";
  ASSERT_EQ(Drive(s, {Step("throttle", "300000"), Step("before", JsonText(record)),
                      "{\"open\": " + JsonText("?display=VGA") + ", \"wait\": false}", Step("idle", "true"),
                      Eval("texts", s.Path("loading.json")),
                      Eval("[document.getElementById('notice').hidden, document.getElementById('upload-button').disabled]",
                           s.Path("ready.json")),
                      Step("requests", JsonText(s.Path("requests.json").string()))}),
            "");
  EXPECT_EQ(s.ReadFile("ready.json"), "[true,false]");
  const std::string loading = s.ReadFile("loading.json");
  EXPECT_EQ(loading.find("false"), std::string::npos) << "an upload was possible while loading: " << loading;
  // The files as sent.
  auto gz = [](const char* name) { return long(fs::file_size(fs::path(KLUX_WEB_PAGE_DIR) / (std::string(name) + ".gz"))); };
  const long total = (gz("index.wasm") + gz("index.data") + 512) / 1024;
  const std::string totalText = " of " + std::to_string(total) + " KB";
  EXPECT_NE(loading.find(totalText), std::string::npos) << loading;
  // Counts only go up, and never past the total.
  long last = -1;
  for (size_t at = 0; (at = loading.find("Loading KARTOLUX: ", at)) != std::string::npos;) {
    at += 18;
    const long shown = std::atol(loading.c_str() + at);
    EXPECT_GE(shown, last) << loading;
    EXPECT_LE(shown, total) << loading;
    last = shown;
  }
  EXPECT_GT(last, total * 9 / 10) << loading;
}

// A browser that will not store anything: the program runs on a drive C:
// in memory, and the page says that nothing is kept.
TEST(BrowserPage, StorageRefusedIsSaidAndTheProgramRuns) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("before", JsonText("indexedDB.open = () => { throw new DOMException('No storage here.', "
                                               "'SecurityError'); };")),
                      Step("open", JsonText("?display=VGA&keys=%3CAlt%3EMVSAVED.CNF%3CEnter%3E%3CEnter%3E")),
                      Eval("[document.getElementById('storage-note').textContent, "
                           "document.getElementById('persistence').textContent, Module.kluxPage.files()]",
                           s.Path("page.json"))}),
            "");
  const std::string page = s.ReadFile("page.json");
  EXPECT_NE(page.find("This browser refuses to store drive C: (SecurityError: No storage here.)"), std::string::npos)
      << page;
  EXPECT_NE(page.find("not kept"), std::string::npos) << page;
  EXPECT_NE(page.find("\"SAVED.CNF\""), std::string::npos) << page;
}

// Waiting for a key costs (next to) nothing.
TEST(BrowserPage, AnIdleProgramLeavesTheProcessorAlone) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA&mouse=1")), Step("sleep", "2000"),
                      "{\"cpu\": 5, \"out\": " + JsonText(s.Path("cpu.json").string()) + "}"}),
            "");
  const double share = std::atof(s.ReadFile("cpu.json").c_str());
  EXPECT_LT(share, 0.005) << "busy " << share * 100 << "% of the time";
}

// Keys the program gives no meaning reach the browser (reload, address
// bar, new tab, close); the ones it reads (Ctrl+F its fills) do not.
TEST(BrowserPage, KeysWithoutMeaningReachTheBrowser) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string record =
      "(window.seen = [], window.addEventListener('keydown', (e) => { if (!['Control', 'Alt'].includes(e.key)) "
      "seen.push((e.ctrlKey ? 'Ctrl+' : e.altKey ? 'Alt+' : '') + e.key + (e.defaultPrevented ? ' kept' : ' passed')); }), "
      "true)";
  ASSERT_EQ(
      Drive(s,
            {Step("open", JsonText(Query("VGA", false))), Eval(record, s.Path("x.json")),
             Step("keys", JsonText("<F5><Ctrl-R><Ctrl-L><Ctrl-N><Ctrl-W><Ctrl-F><F2><F1><Ctrl-S><Ctrl-T><Ctrl-P><Esc><Alt-M><Esc>")),
             Eval("seen.join(', ')", s.Path("seen.txt"), true)}),
      "");
  EXPECT_EQ(s.ReadFile("seen.txt"),
            "F5 passed, Ctrl+r passed, Ctrl+l passed, Ctrl+n passed, Ctrl+w passed, Ctrl+f kept, F2 passed, "
            "F1 kept, Ctrl+s kept, Ctrl+t kept, Ctrl+p kept, Escape kept, Alt+m kept, Escape kept");
}

// Chrome and Firefox keep Ctrl+T for a new tab: the page's button sends it
// to the program, which shows the indicatrices over the drawn map as the
// native program does for the key, and hands the keyboard back to the
// program; pressed again, the map is as it was.
TEST(BrowserPage, TheIndicatricesButtonPressesCtrlT) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  ASSERT_EQ(native.RunKeys("<Alt>R<Enter><Shot plain.png><Ctrl-T><Shot shown.png>", {"--no-mouse", "VGA"}).status, 0);
  ASSERT_EQ(
      Drive(s, {Step("open", JsonText(Query("VGA", false))), Step("keys", JsonText("<Alt>R<Enter>")),
                Step("press", JsonText("#tissot-button")), Step("canvas", JsonText(s.Path("shown.png").string())),
                Eval("document.activeElement.id", s.Path("focus.json")), Step("press", JsonText("#tissot-button")),
                Step("canvas", JsonText(s.Path("plain.png").string()))}),
      "");
  EXPECT_NE(Difference(ReadPng(native.Path("plain.png").string()), ReadPng(native.Path("shown.png").string())), "");
  EXPECT_EQ(Difference(ReadPng(native.Path("shown.png").string()), ReadPng(s.Path("shown.png").string())), "");
  EXPECT_EQ(Difference(ReadPng(native.Path("plain.png").string()), ReadPng(s.Path("plain.png").string())), "");
  EXPECT_EQ(s.ReadFile("focus.json"), "\"canvas\"");
}

// The page has no catalogue of PROJ's projections: its Ctrl+P says so in
// one window, and the design keeps its projection.
TEST(BrowserPage, MoreProjectionsSaysThePageHasNone) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  ASSERT_EQ(Drive(s, {Step("open",
                           JsonText(Query("VGA", false, "<Ctrl-P><Cells SEEN.TXT><Enter><Alt>MVP.CNF<Enter><Enter>"))),
                      Step("settled", "true"),
                      "{\"eval\": \"FS.readFile('/c/SEEN.TXT', {encoding: 'utf8'})\", \"out\": " +
                          JsonText(s.Path("seen.json").string()) + "}",
                      "{\"eval\": \"FS.readFile('/c/P.CNF', {encoding: 'utf8'})\", \"out\": " +
                          JsonText(s.Path("design.json").string()) + "}"}),
            "");
  const std::string seen = s.ReadFile("seen.json");
  EXPECT_NE(seen.find("NO MORE PROJECTIONS HERE!"), std::string::npos) << seen;
  EXPECT_NE(seen.find("desktop build only"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("MORE PROJECTIONS ─"), std::string::npos) << seen;
  EXPECT_EQ(s.ReadFile("design.json").find("PROJ projection"), std::string::npos);
}

// Incompressible bytes: the browser's storage may pack what it keeps.
std::string RandomBytes(size_t n, unsigned seed) {
  std::string bytes(n, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = char(seed >> 16);
  }
  return bytes;
}

// A profile with little room: uploads fit until one does not; that one is
// taken off drive C: with a note, and the saves after it are stored and
// confirmed as before: a save the program is told of survives a reload.
TEST(BrowserPage, ARefusedUploadNeverBlocksALaterSave) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  const std::string save = "<Alt>MVQ.CNF<Enter><Enter>";
  ASSERT_EQ(native.RunKeys(save + "<Shot native.png>", {"--no-mouse", "VGA"}).status, 0);
  std::vector<std::string> small;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "R" + std::to_string(i) + ".DAT";
    s.WriteFile(name, RandomBytes(200000, unsigned(i)));
    small.push_back(s.Path(name).string());
  }
  s.WriteFile("R4.DAT", RandomBytes(6000000, 4));
  // A refused upload that would replace a file leaves that file as it was.
  fs::create_directories(s.Path("big"));
  s.WriteFile("big/R1.DAT", RandomBytes(6000000, 5));
  const std::string quota =
      "navigator.storage.estimate().then((e) => e.usage)";
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Step("settled", "true"),
                      Eval(quota, s.Path("usage.json"))}),
            "");
  const long usage = std::atol(s.ReadFile("usage.json").c_str());
  ASSERT_GT(usage, 0);
  const std::string room = std::to_string(usage + 3000000);
  ASSERT_EQ(Drive(s, {Step("quota", room), Step("open", JsonText(Query("VGA", false))),
                      Step("upload", "[" + JsonText(small[0]) + "]"), Step("upload", "[" + JsonText(small[1]) + "]"),
                      Step("upload", "[" + JsonText(small[2]) + "]"),
                      Step("upload", "[" + JsonText(s.Path("R4.DAT").string()) + "]"),
                      Step("upload", "[" + JsonText(s.Path("big/R1.DAT").string()) + "]"),
                      Eval("document.getElementById('storage-note').textContent", s.Path("note.txt"), true),
                      Eval("FS.readFile('/c/R1.DAT').length", s.Path("r1.json")),
                      Step("keys", JsonText(save)), Step("canvas", JsonText(s.Path("saved.png").string())),
                      Eval("Module.kluxPage.files()", s.Path("files.json")),
                      Step("reload", JsonText(Query("VGA", false))),
                      Eval("Module.kluxPage.files()", s.Path("after.json"))}),
            "");
  EXPECT_NE(s.ReadFile("note.txt").find("R4.DAT was not put on drive C:"), std::string::npos) << s.ReadFile("note.txt");
  EXPECT_NE(s.ReadFile("note.txt").find("R1.DAT was not put on drive C:"), std::string::npos) << s.ReadFile("note.txt");
  EXPECT_EQ(s.ReadFile("r1.json"), "200000");
  // No disk window: the screen is the native program's after the same save.
  EXPECT_EQ(Difference(ReadPng(native.Path("native.png").string()), ReadPng(s.Path("saved.png").string())), "");
  const std::string files = "[\"KLUX4.MAP\",\"Q.CNF\",\"R1.DAT\",\"R2.DAT\",\"R3.DAT\"]";
  EXPECT_EQ(s.ReadFile("files.json"), files);
  EXPECT_EQ(s.ReadFile("after.json"), files);
}

// The page deletes a file from drive C: (after asking), for good; and
// closing the page while a write is under way asks first.
TEST(BrowserPage, AFileIsDeletedAndAPendingWriteHoldsTheClose) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string neverAnswers =
      "IDBObjectStore.prototype.put = function () { return {}; }; "
      "for (const k of ['oncomplete', 'onabort', 'onerror']) Object.defineProperty(IDBTransaction.prototype, k, "
      "{ set() {}, get() { return null; }, configurable: true }); true";
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA")), Step("keys", JsonText("<Alt>MVGONE.CNF<Enter><Enter>")),
                      Step("settled", "true"), Step("press", JsonText("#files button[aria-label='Delete GONE.CNF']")),
                      Eval("new Promise((r) => setTimeout(() => r(Module.kluxPage.files()), 300))",
                           s.Path("deleted.json")),
                      Step("dialogs", JsonText(s.Path("asked.json").string())),
                      Step("reload", JsonText("?display=VGA")), Eval("Module.kluxPage.files()", s.Path("after.json")),
                      // A write that hangs: closing the tab now would lose it.
                      Step("click", "[100, 100]"), Eval(neverAnswers, s.Path("broken.json")),
                      Eval("(FS.writeFile('/c/LATE.TXT', 'late'), Module.kluxPage.settled(), Module.kluxPage.pendingWrites())",
                           s.Path("pending.json")),
                      Step("close", "true"), Step("dialogs", JsonText(s.Path("dialogs.json").string()))}),
            "");
  EXPECT_EQ(s.ReadFile("deleted.json"), "[\"KLUX4.MAP\"]");
  EXPECT_NE(s.ReadFile("asked.json").find("confirm: Delete GONE.CNF from drive C:?"), std::string::npos)
      << s.ReadFile("asked.json");
  EXPECT_EQ(s.ReadFile("after.json"), "[\"KLUX4.MAP\"]");
  EXPECT_EQ(s.ReadFile("pending.json"), "1");
  EXPECT_NE(s.ReadFile("dialogs.json").find("beforeunload"), std::string::npos) << s.ReadFile("dialogs.json");
}

// The program keeps Tab for its dialogs; Ctrl+M takes the keyboard to the
// page's buttons, Tab walks them, and Ctrl+M takes it back to the program.
// Every control is a button with a name; the canvas says what it is.
TEST(BrowserPage, EveryControlIsReachedByKeyboard) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string focused = "(() => { const e = document.activeElement; return e.id || e.tagName; })()";
  const std::string controls =
      "Array.from(document.querySelectorAll('#panel button, #panel input, #panel label, #panel a'))"
      ".filter((e) => e.offsetParent !== null).map((e) => e.tagName.toLowerCase() + ':' + "
      "(e.getAttribute('aria-label') || e.textContent.trim()))";
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA")), Step("keys", JsonText("<Tab><Tab>")),
                      Eval(focused, s.Path("trapped.txt"), true), Step("keys", JsonText("<Ctrl-M>")),
                      Eval(focused, s.Path("first.txt"), true),
                      "{\"focusWalk\": 4, \"out\": " + JsonText(s.Path("walk.json").string()) + "}",
                      Eval(controls, s.Path("controls.json")), Step("keys", JsonText("<Ctrl-M>")),
                      Eval(focused, s.Path("back.txt"), true),
                      Eval("[Module.canvas.getAttribute('role'), Module.canvas.getAttribute('aria-label')]",
                           s.Path("canvas.json")),
                      // Enter on "Upload to C:" opens the file chooser.
                      Eval("(window.chooser = new Promise((r) => { document.getElementById('upload').click = "
                           "() => r('chooser'); }), true)",
                           s.Path("watching.json")),
                      Step("keys", JsonText("<Ctrl-M><Enter>")), Eval("chooser", s.Path("chooser.json"))}),
            "");
  EXPECT_EQ(s.ReadFile("trapped.txt"), "canvas");
  EXPECT_EQ(s.ReadFile("first.txt"), "upload-button");
  EXPECT_EQ(s.ReadFile("walk.json"),
            "[\"button:Indicatrices (Ctrl+T)\",\"button:Fills\",\"button:Download KLUX4.MAP\","
            "\"button:Delete KLUX4.MAP\"]");
  // (The soft keyboard's button shows only on touch screens.)
  EXPECT_EQ(s.ReadFile("controls.json"),
            "[\"button:Upload to C:\",\"button:Indicatrices (Ctrl+T)\",\"button:Fills\","
            "\"button:Download KLUX4.MAP\",\"button:Delete KLUX4.MAP\"]");
  EXPECT_EQ(s.ReadFile("back.txt"), "canvas");
  EXPECT_EQ(s.ReadFile("chooser.json"), "\"chooser\"");
  const std::string canvas = s.ReadFile("canvas.json");
  EXPECT_NE(canvas.find("\"application\",\"KARTOLUX map program."), std::string::npos) << canvas;
}

// The DOS name a host name that is no 8.3 name is listed under.
std::string Alias(const std::string& hostName) { return klux::AssignDosNames({hostName})[0]; }

// GIS files drawn on the page through GDAL built for WebAssembly: the ASCII
// map file and the screen are the native program's, byte for byte, for a
// GeoJSON, a Shapefile in a projected reference system and a GeoPackage of
// two layers. Until the first GIS file, the page fetches nothing of GDAL.
TEST(BrowserPage, GisFilesDrawAsNativelyAndGdalComesOnlyWithThem) {
  SKIP_WITHOUT_BROWSER();
  const struct {
    const char* hostName;
    std::vector<const char*> files;  // uploaded together
    const char* listKeys;            // in the layer list
  } cases[] = {
      {"route.geojson", {"route.geojson"}, ""},
      {"lake.shp", {"lake.shp", "lake.shx", "lake.dbf", "lake.prj"}, ""},
      {"two.gpkg", {"two.gpkg"}, "<Enter>"},
      // Zipped Shapefiles, typed by their long names.
      {"natural_lakes.shz", {"natural_lakes.shz"}, ""},
      {"natural_lakes.zip", {"natural_lakes.zip"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostName);
    Session native, s;
    for (const Session* at : {&native, &s}) {
      const std::string host = at->Path(c.hostName).string();
      const std::string name = c.hostName;
      if (name == "route.geojson") {
        klux::test::WriteText(host, klux::test::GeoJsonOf({R"({"type":"LineString","coordinates":[[-150.25,10.125],)"
                                                           R"([-60.3333333333333,-40.5],[30,50.75],[120.5,-20]]})",
                                                           "null", R"({"type":"MultiPoint","coordinates":[[1,2],[3,4]]})"}));
      } else if (name == "lake.shp" || name.ends_with(".shz") || name.ends_with(".zip")) {
        // Web Mercator metres, transformed to degrees as the reader goes.
        const std::vector<klux::test::GisLayerSpec> lake = {
            {"lake", 3857, {"POLYGON((0 0,0 3503549.8435,4452779.6317 3503549.8435,4452779.6317 0,0 0))"}}};
        if (name.ends_with(".zip")) {
          const fs::path parts = at->Dir() / "parts";
          fs::create_directories(parts);
          klux::test::WriteGisFile(parts / "lake.shp", "ESRI Shapefile", lake);
          std::vector<std::pair<std::string, fs::path>> files;
          for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
            files.push_back({std::string("lake") + ext, parts / (std::string("lake") + ext)});
          klux::test::WriteZip(host, files);
        } else {
          klux::test::WriteGisFile(host, "ESRI Shapefile", lake);
        }
      } else {
        klux::test::WriteGisFile(host, "GPKG",
                                 {{"roads", 4326, {"LINESTRING(-150 10,-60 -40.25)", ""}},
                                  {"towns", 0, {"LINESTRING(30 50,120 -20)", "POINT(12.5 41.9)"}}});
      }
    }
    const std::string typed =
        std::string(c.hostName).starts_with("natural_lakes") ? std::string(c.hostName) : Alias(c.hostName);
    // The file named on line 1 of "Map Input Filenames" (red, size as it
    // is), then the layer list of a file of more than one; the ASCII map
    // file asked for, and Run.
    std::string name = "<Alt>II";
    for (int i = 0; i < 12; ++i) name += "<Bksp>";
    name += typed + "<Enter><Home><Enter><Down><Down><Enter><Enter><Enter>";
    const std::string rest = std::string(c.listKeys) +
                             "<Bksp><Bksp><Bksp><Enter><Enter><Alt>IA<Enter>POINTS.TXT<Enter><Enter><Alt>R<Enter>";
    CopyWorldMap(native);
    ASSERT_EQ(native.RunKeys(name + "<Shot list.png>" + rest + "<Shot native.png>", {"--no-mouse", "VGA"}).status, 0);
    std::string uploads;
    for (const char* f : c.files) uploads += std::string(uploads.empty() ? "" : ", ") + JsonText(s.Path(f).string());
    // What the GDAL line said while GDAL loaded.
    const std::string record =
        "window.gisTexts = []; new MutationObserver(() => { const n = document.getElementById('gis-note'); "
        "if (n && n.textContent && gisTexts[gisTexts.length - 1] !== n.textContent) gisTexts.push(n.textContent); })"
        ".observe(document, { subtree: true, childList: true, characterData: true });";
    ASSERT_EQ(Drive(s, {Step("before", JsonText(record)), Step("open", JsonText(Query("VGA", false))),
                        Step("requests", JsonText(s.Path("cold.json").string())),
                        Step("upload", "[" + uploads + "]"),
                        Eval("Module.kluxPage.gisReady()", s.Path("ready.json")),
                        Eval("document.getElementById('gis-note').textContent", s.Path("note.txt"), true),
                        Eval("gisTexts.map((t) => t.replace(/[0-9]+/g, 'N'))", s.Path("progress.json")),
                        Step("keys", JsonText(name)), Step("canvas", JsonText(s.Path("list.png").string())),
                        Step("keys", JsonText(rest)), Step("canvas", JsonText(s.Path("page.png").string())),
                        Step("files", JsonText((s.Dir() / "C").string())),
                        Step("requests", JsonText(s.Path("used.json").string())),
                        Step("console", JsonText(s.Path("console.json").string()))}),
              "");
    // The cold load: the page's own four files, as small as before.
    EXPECT_EQ(s.ReadFile("cold.json").find("gdal"), std::string::npos) << s.ReadFile("cold.json");
    EXPECT_EQ(s.ReadFile("cold.json").find("klux_gis"), std::string::npos) << s.ReadFile("cold.json");
    EXPECT_NE(s.ReadFile("used.json").find("/gdal/gdal3WebAssembly.wasm"), std::string::npos) << s.ReadFile("used.json");
    EXPECT_EQ(s.ReadFile("ready.json"), "true");
    EXPECT_EQ(s.ReadFile("note.txt"), "");
    EXPECT_NE(s.ReadFile("progress.json").find("\"Loading GDAL for GIS files: N of N KB\""), std::string::npos)
        << s.ReadFile("progress.json");
    EXPECT_EQ(s.ReadFile("console.json"), "[]");
    const std::string points = native.ReadFile("POINTS.TXT");
    EXPECT_GT(points.size(), 100u);
    EXPECT_TRUE(points == s.ReadFile("C/POINTS.TXT")) << "native:\n" << points << "\npage:\n" << s.ReadFile("C/POINTS.TXT");
    EXPECT_EQ(Difference(ReadPng(native.Path("list.png").string()), ReadPng(s.Path("list.png").string())), "");
    EXPECT_EQ(Difference(ReadPng(native.Path("native.png").string()), ReadPng(s.Path("page.png").string())), "");
  }
}

// The page's GIS extensions are the desktop program's (its --help lists
// them) wherever the page's GDAL reads them by the same rules; the rest of
// the desktop's are named at upload as what the page cannot read, and
// nothing else is.
TEST(BrowserPage, GisExtensionsAreTheDesktopsWhereThePagesGdalReadsThem) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const RunResult help = s.Run({"--help"});
  ASSERT_EQ(help.status, 0);
  std::set<std::string> desktop;
  const size_t from = help.out.find("GIS boundary files");
  ASSERT_NE(from, std::string::npos) << help.out;
  std::istringstream words(help.out.substr(from));
  for (std::string w; words >> w;)
    if (w.size() > 1 && w[0] == '.') desktop.insert(w.substr(1));
  ASSERT_TRUE(desktop.count("shz") && desktop.count("zip") && desktop.count("shp")) << help.out;
  s.WriteFile("r.geojson", klux::test::GeoJsonOf({R"({"type":"Point","coordinates":[1,2]})"}));
  s.WriteFile("old.mdb", "not really");
  s.WriteFile("notes.TXT", "uploaded\r\n");
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA")),
                      Step("upload", "[" + JsonText(s.Path("r.geojson").string()) + "]"),
                      Eval("document.getElementById('upload-note').textContent", s.Path("none.txt"), true),
                      Eval("Module.kluxPage.gisGdalExtensions()", s.Path("gdal.json")),
                      Eval("KluxGisFiles.extensions", s.Path("page.json")),
                      Eval("KluxGisFiles.desktopOnly", s.Path("desktopOnly.json")),
                      Step("upload", "[" + JsonText(s.Path("old.mdb").string()) + ", " +
                                         JsonText(s.Path("notes.TXT").string()) + "]"),
                      Eval("document.getElementById('upload-note').textContent", s.Path("refused.txt"), true)}),
            "");
  auto list = [&](const char* file) {
    std::set<std::string> out;
    std::string text = s.ReadFile(file);
    for (char& c : text)
      if (c == '[' || c == ']' || c == ',' || c == '"') c = ' ';
    std::istringstream in(text);
    for (std::string w; in >> w;) out.insert(w);
    return out;
  };
  const std::set<std::string> gdal = list("gdal.json"), page = list("page.json"),
                              desktopOnly = list("desktopOnly.json");
  std::set<std::string> both, missing;
  for (const std::string& e : desktop) (gdal.count(e) ? both : missing).insert(e);
  EXPECT_EQ(page, both);
  EXPECT_EQ(desktopOnly, missing);
  EXPECT_EQ(s.ReadFile("none.txt"), "");
  const std::string refused = s.ReadFile("refused.txt");
  EXPECT_NE(refused.find("old.mdb is on drive C:, but the GDAL of this page cannot read .mdb files"), std::string::npos)
      << refused;
  EXPECT_EQ(refused.find("notes"), std::string::npos) << refused;
}

// The cold load fetches the page's own files and nothing of GDAL, as many
// bytes as they are; GDAL that cannot be fetched is said at the upload, in
// plain words, and the GIS file then fails to open in the program's window
// instead of being read in part.
TEST(BrowserPage, ColdLoadIsThePagesOwnFilesAndGdalThatCannotLoadIsSaid) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  s.WriteFile("r.geojson", klux::test::GeoJsonOf({R"({"type":"Point","coordinates":[1,2]})"}));
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA")), Step("requests", JsonText(s.Path("cold.json").string())),
                      Step("block", "[\"*gdal3WebAssembly*\"]"),
                      Step("upload", "[" + JsonText(s.Path("r.geojson").string()) + "]"),
                      Eval("Module.kluxPage.gisReady()", s.Path("ready.json")),
                      Eval("document.getElementById('gis-note').textContent", s.Path("note.txt"), true)}),
            "");
  // Sent: the four files' gzip copies and the headers.
  const std::string cold = s.ReadFile("cold.json");
  long sent = 0, files = 0;
  for (size_t at = 0; (at = cold.find("\",", at)) != std::string::npos; ++files) sent += std::atol(cold.c_str() + (at += 2));
  long packed = 0;
  for (const char* f : {"index.html", "index.js", "index.wasm", "index.data"})
    packed += long(fs::file_size(fs::path(KLUX_WEB_PAGE_DIR) / (std::string(f) + ".gz")));
  EXPECT_EQ(files, 4) << cold;
  EXPECT_GE(sent, packed) << cold;
  EXPECT_LT(sent, packed + 4 * 1024) << cold;
  EXPECT_EQ(s.ReadFile("ready.json"), "false");
  EXPECT_NE(s.ReadFile("note.txt").find("GDAL, which reads GIS files on this page, could not be loaded"),
            std::string::npos)
      << s.ReadFile("note.txt");
}

// Ctrl+S on the page: a window says that PNG is the page's only format,
// and the screen (as it was before the window) downloads as a PNG named
// after the design, the pixels of the native program's screen.
TEST(BrowserPage, CtrlSDownloadsTheScreenAsPng) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  const std::string design = "<Alt>R<Enter><Alt>MVWORLD.CNF<Enter><Enter>";
  ASSERT_EQ(native.RunKeys(design + "<Shot native.png>", {"--no-mouse", "VGA"}).status, 0);
  const fs::path downloads = s.Dir() / "downloads";
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Step("keys", JsonText("<Alt>R<Enter>")),
                      Step("keys", JsonText("<Alt>MVWORLD.CNF<Enter><Enter>")),
                      Step("downloadsTo", JsonText(downloads.string())), Step("keys", JsonText("<Ctrl-S>")),
                      Step("canvas", JsonText(s.Path("window.png").string())), Step("keys", JsonText("<Enter>")),
                      Step("downloaded", "1"),
                      // Another format is refused, and Esc downloads nothing.
                      Step("keys", JsonText("<Ctrl-S><End><Bksp><Bksp><Bksp>SVG<Enter>")),
                      Step("keys", JsonText("<Ctrl-S><Esc>")), Step("sleep", "500"),
                      Eval("[FS.readdir('/tmp').filter((n) => n.endsWith('.png')).length, Module.kluxPage.files()]",
                           s.Path("left.json"))}),
            "");
  EXPECT_EQ(FileNames(downloads), std::vector<std::string>{"WORLD.PNG"});
  EXPECT_EQ(Difference(ReadPng(native.Path("native.png").string()), ReadPng((downloads / "WORLD.PNG").string())), "");
  // Nothing left behind, nothing written to C:.
  EXPECT_EQ(s.ReadFile("left.json"), "[0,[\"KLUX4.MAP\",\"WORLD.CNF\"]]");
  // The window is there, over the screen it saves.
  EXPECT_NE(Difference(ReadPng(native.Path("native.png").string()), ReadPng(s.Path("window.png").string())), "");
}

// Below the picture, apart from the drive's list, the page says how long
// drive C: is kept: in a normal window until the browser needs the room,
// in a private window until it closes.
TEST(BrowserPage, PersistenceIsSaidForNormalAndPrivateWindows) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string said =
      "new Promise((resolve) => { const t = setInterval(() => { const text = "
      "document.getElementById('persistence').textContent; if (text) { clearInterval(t); "
      "resolve([text, document.getElementById('files-hint').textContent]); } }, 20); })";
  ASSERT_EQ(Drive(s, {Step("open", JsonText("?display=VGA")), Eval(said, s.Path("normal.json")),
                      // A private window, whose storage is a share of the memory in a
                      // Chromium with a window (the headless one gives it the disk's).
                      "{\"tab\": 1, \"private\": true}",
                      Step("before", JsonText("navigator.storage.estimate = () => Promise.resolve({ quota: 1e9, usage: 0 });")),
                      Step("open", JsonText("?display=VGA")),
                      Eval(said, s.Path("private.json"))}),
            "");
  const std::string normal = s.ReadFile("normal.json"), hidden = s.ReadFile("private.json");
  EXPECT_EQ(normal.rfind("[\"Drive C: is kept in this browser", 0), 0u) << normal;
  EXPECT_EQ(hidden.rfind("[\"This is a private window: drive C: is gone when the window is closed.", 0), 0u) << hidden;
  EXPECT_EQ(normal.find("kept", normal.find("\",\"")), std::string::npos) << normal;
}

// A tab that finds the drive taken lists its files as stored, to download,
// and offers no deletion.
TEST(BrowserPage, TheSecondTabListsTheFilesReadOnly) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const fs::path downloads = s.Dir() / "downloads";
  const std::string listed =
      "new Promise((resolve) => { const t = setInterval(() => { const b = Array.from(document.querySelectorAll("
      "'#files button')).map((e) => e.getAttribute('aria-label')); if (b.length) { clearInterval(t); "
      "resolve([document.getElementById('files-hint').textContent].concat(b)); } }, 20); })";
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false, "<Alt>MVA.CNF<Enter><Enter>"))), Step("settled", "true"),
                      Eval("FS.readFile('/c/A.CNF', {encoding: 'utf8'})", s.Path("a.txt"), true), Step("tab", "1"),
                      "{\"open\": " + JsonText("?display=VGA") + ", \"wait\": false}", Eval(listed, s.Path("list.json")),
                      Step("downloadsTo", JsonText(downloads.string())),
                      Eval("(document.querySelector(\"#files button[aria-label='Download A.CNF']\").click(), true)",
                           s.Path("clicked.json")),
                      Step("downloaded", "1")}),
            "");
  EXPECT_EQ(s.ReadFile("list.json"),
            "[\"Drive C: as the other tab saved it (read only here; click a file to download it):\","
            "\"Download A.CNF\",\"Download KLUX4.MAP\"]");
  EXPECT_EQ(s.ReadFile("downloads/A.CNF"), s.ReadFile("a.txt"));
}

// A phone held upright shows the picture at the screen's width, at the
// top of a canvas that takes the screen down to the buttons (the room the
// zoom grows into); held sideways, the picture takes the screen's height,
// and the buttons the width beside it.
TEST(BrowserPage, APhoneShowsThePictureAcrossTheScreen) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string sizes =
      "[Module.canvas.getBoundingClientRect().width, Module.canvas.getBoundingClientRect().height, "
      "document.getElementById('panel').getBoundingClientRect().top, "
      "document.getElementById('panel').getBoundingClientRect().left, innerWidth, Module.kluxPage.view().x, "
      "Module.kluxPage.view().y, Module.kluxPage.view().w, Module.kluxPage.view().h]";
  ASSERT_EQ(Drive(s, {Step("phone", "[390, 844]"), Step("open", JsonText("?display=VGA")), Step("sleep", "300"),
                      Eval(sizes, s.Path("upright.json")), Step("phone", "[844, 390]"), Step("sleep", "300"),
                      Eval(sizes, s.Path("sideways.json"))}),
            "");
  auto numbers = [&](const char* file) {
    std::vector<double> v;
    std::string text = s.ReadFile(file);
    for (char& c : text)
      if (c == '[' || c == ']' || c == ',') c = ' ';
    std::istringstream in(text);
    for (double d; in >> d;) v.push_back(d);
    return v;
  };
  const std::vector<double> up = numbers("upright.json"), side = numbers("sideways.json");
  ASSERT_EQ(up.size(), 9u);
  ASSERT_EQ(side.size(), 9u);
  EXPECT_EQ(up[0], 390);
  EXPECT_EQ(up[5], 0);  // across the width
  EXPECT_EQ(up[6], 0);  // from the top
  EXPECT_EQ(up[7], 390);
  EXPECT_NEAR(up[8], 292, 1);
  EXPECT_NEAR(up[2], up[1], 3);   // the lines and buttons right below the canvas
  EXPECT_GT(up[1] - up[8], 300);  // whose room below the picture is the zoom's
  const CanvasPicture sideways = PlacePicture(640, 480, int(side[0]), int(side[1]), false);
  EXPECT_EQ(sideways.height, 390);
  EXPECT_EQ(sideways.x, 0);
  EXPECT_NEAR(side[3], sideways.width, 20);  // the buttons beside it
}

// On a phone held upright (390 CSS pixels across, touch only) the EGA
// screen's text rows are too small for a finger. Two fingers zoom and pan
// the picture; let go, it settles at a zoom whose rows are at least 24 CSS
// pixels; a finger's taps on the zoomed picture are the native program's
// clicks on the pixels under them (the design they make and save is the
// same file). A double tap zoomed in goes back to rest, and at rest zooms
// in to the point tapped; zoomed, the picture has no colour but the
// program's (nearest pixels: sharp). Neither gesture reaches the program
// but a double tap's first tap, which is a tap.
TEST(BrowserPage, OnAPhoneTwoFingersAndADoubleTapZoomThePictureSharp) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  // Mode pixels (EGA, 640 x 350, rows of 14): the projection menu and its
  // Hammer item, the limits window's OK; Save Map Design and its name
  // field.
  const std::vector<std::pair<int, int>> left = {{40, 7}, {40, 231}},
                                         right = {{318, 273}, {150, 7}, {150, 161}, {300, 189}};
  std::string nativeClicks;
  for (const auto& part : {left, right})
    for (auto [x, y] : part) nativeClicks += "<Click " + std::to_string(x) + " " + std::to_string(y) + ">";
  ASSERT_EQ(native.RunKeys(nativeClicks + "ZOOM.CNF<Enter><Enter><Quit>", {"--mouse", "EGA"}).status, 0);
  ASSERT_TRUE(fs::exists(native.Path("ZOOM.CNF")));
  const std::string view = "Module.kluxPage.view()";
  const std::string at =
      "((v, x, y) => [(v.x + (x + 0.5) * v.w / 640) / devicePixelRatio, "
      "(v.y + (y + 0.5) * v.h / 350) / devicePixelRatio])";
  auto taps = [&](const std::vector<std::pair<int, int>>& part, std::vector<std::string>& steps) {
    for (auto [x, y] : part) {
      steps.push_back(
          Eval(at + "(" + view + ", " + std::to_string(x) + ", " + std::to_string(y) + ")", s.Path("tap.json")));
      steps.push_back("{\"tapFrom\": " + JsonText(s.Path("tap.json").string()) + "}");
    }
  };
  std::vector<std::string> steps = {
      Step("phone", "[390, 844]"), Step("open", JsonText("?display=EGA&mouse=1")), Eval(view, s.Path("rest.json")),
      // Spread from the top left corner.
      Step("pinch", "[[[30, 2], [90, 2]], [[10, 2], [170, 2]]]"), Eval(view, s.Path("pinched.json"))};
  taps(left, steps);
  // Two fingers drag the zoomed picture to the left.
  steps.push_back(Step("pinch", "[[[250, 400], [350, 400]], [[100, 400], [200, 400]]]"));
  steps.push_back(Eval(view, s.Path("panned.json")));
  taps(right, steps);
  steps.push_back(Step("type", JsonText("ZOOM.CNF")));
  steps.push_back(Step("keys", JsonText("<Enter><Enter>")));
  steps.push_back(Step("files", JsonText((s.Dir() / "C").string())));
  // On the map: back to rest, then in again at the point tapped.
  steps.push_back(Step("doubleTap", "[200, 150]"));
  steps.push_back(Eval(view, s.Path("back.json")));
  steps.push_back(Step("doubleTap", "[200, 150]"));
  steps.push_back(Eval(view, s.Path("tapped.json")));
  steps.push_back(Step("canvas", JsonText(s.Path("zoomed.png").string())));
  ASSERT_EQ(Drive(s, steps), "");
  auto number = [&](const char* file, const char* key) {
    const std::string text = s.ReadFile(file);
    const size_t k = text.find(std::string("\"") + key + "\":");
    return k == std::string::npos ? NAN : std::atof(text.c_str() + k + std::strlen(key) + 3);
  };
  EXPECT_EQ(number("rest.json", "zoom"), 1);
  EXPECT_LT(number("rest.json", "row"), 24);  // the complaint
  EXPECT_GT(number("pinched.json", "zoom"), 1);
  EXPECT_GE(number("pinched.json", "row"), 24);
  EXPECT_EQ(number("panned.json", "zoom"), number("pinched.json", "zoom"));
  EXPECT_NEAR(number("panned.json", "x"), number("pinched.json", "x") - 150, 1);
  ASSERT_TRUE(fs::exists(s.Path("C/ZOOM.CNF")));
  EXPECT_TRUE(native.ReadFile("ZOOM.CNF") == s.ReadFile("C/ZOOM.CNF"));
  EXPECT_EQ(number("back.json", "zoom"), 1);
  EXPECT_GE(number("tapped.json", "row"), 24);
  // The point tapped shows what it showed at rest.
  const double zoom = number("tapped.json", "zoom");
  EXPECT_NEAR(number("tapped.json", "x"), 200 - (200 - number("back.json", "x")) * zoom, 1);
  // (The picture zoomed is about as tall as the canvas: it keeps to it.)
  const double y = 150 - (150 - number("back.json", "y")) * zoom;
  EXPECT_NEAR(number("tapped.json", "y"),
              std::clamp(y, number("tapped.json", "canvasHeight") - number("tapped.json", "h"), 0.0), 1);
  const RgbImage zoomed = ReadPng(s.Path("zoomed.png").string());
  ASSERT_TRUE(zoomed.Ok());
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 2 < zoomed.rgb.size(); i += 3)
    colours.insert(uint32_t(zoomed.rgb[i]) << 16 | uint32_t(zoomed.rgb[i + 1]) << 8 | zoomed.rgb[i + 2]);
  EXPECT_LE(colours.size(), 16u);
}

// A finger pressed on a menu title and dragged down the menu is the mouse
// held and moved, to its very end: the canvas takes its own touches, where
// the browser used to take the finger for scrolling after its first move.
TEST(BrowserPage, ATouchDragDownAMenuChoosesItsItem) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  ASSERT_EQ(native.RunKeys("<Press 150 6><Move 150 35><Move 150 63><Release 150 63><Shot native.png>",
                           {"--mouse", "VGA"})
                .status,
            0);
  ASSERT_EQ(Drive(s, {Step("phone", "[700, 900]"), Step("open", JsonText(Query("VGA", true))),
                      "{\"swipe\": [[150, 6], [150, 63]], \"steps\": 6}",
                      Step("canvas", JsonText(s.Path("page.png").string())),
                      Eval("getComputedStyle(Module.canvas).touchAction", s.Path("touch.txt"), true)}),
            "");
  EXPECT_EQ(s.ReadFile("touch.txt"), "none");
  EXPECT_EQ(Difference(ReadPng(native.Path("native.png").string()), ReadPng(s.Path("page.png").string())), "");
}

// On a phone (390 x 844, touch only) a user chooses a projection, runs the
// map and saves the design under a name typed on the phone's keyboard: a
// tap on the name's field brings the keyboard up. The design file is the
// one the native program saves for the same clicks and keys.
TEST(BrowserPage, OnAPhoneAUserChoosesRunsTypesAndSaves) {
  SKIP_WITHOUT_BROWSER();
  Session native, s;
  CopyWorldMap(native);
  // Mode pixels: Hammer equal-area and the limits window's OK, Run's
  // Size 100%, Save Map Design, and its name's field.
  const std::vector<std::pair<int, int>> projection = {{40, 6}, {40, 230}, {318, 329}}, run = {{420, 6}, {420, 35}},
                                         saveDesign = {{150, 6}, {150, 160}}, field = {{300, 244}};
  std::string clicks;
  for (const auto& path : {projection, run, saveDesign, field})
    for (auto [x, y] : path) clicks += "<Click " + std::to_string(x) + " " + std::to_string(y) + ">";
  ASSERT_EQ(native.RunKeys(clicks + "PHONE.CNF<Enter><Enter><Quit>", {"--mouse", "VGA"}).status, 0);
  // The picture fills the canvas's width, from its top.
  const CanvasPicture p = PlacePicture(640, 480, 390, 292, false);
  auto tap = [&](int mx, int my) {
    return Step("tap", "[" + std::to_string(p.x + (mx + 0.5) * p.width / 640.0) + ", " +
                           std::to_string(p.y + (my + 0.5) * p.height / 480.0) + "]");
  };
  std::vector<std::string> steps = {Step("phone", "[390, 844]"), Step("open", JsonText("?display=VGA"))};
  for (const auto& path : {projection, run, saveDesign})
    for (auto [x, y] : path) steps.push_back(tap(x, y));
  // A tap on the name's field brings up the keyboard.
  steps.push_back(tap(field[0].first, field[0].second));
  steps.push_back(Eval("document.activeElement.id", s.Path("focus.txt"), true));
  steps.push_back(Step("type", JsonText("PHONE.CNF")));
  steps.push_back(Step("keys", JsonText("<Enter><Enter>")));
  steps.push_back(Step("files", JsonText((s.Dir() / "C").string())));
  ASSERT_EQ(Drive(s, steps), "");
  EXPECT_EQ(s.ReadFile("focus.txt"), "typing");
  ASSERT_TRUE(fs::exists(native.Path("PHONE.CNF")));
  EXPECT_TRUE(native.ReadFile("PHONE.CNF") == s.ReadFile("C/PHONE.CNF")) << s.ReadFile("C/PHONE.CNF");
}

}  // namespace
}  // namespace klux::testing

namespace klux::testing {
namespace {

// How many numbers a JSON list of the driver's drag times holds.
int TimesIn(const std::string& json, const std::string& list) {
  const size_t open = json.find("\"" + list + "\":[");
  if (open == std::string::npos) return -1;
  const size_t from = json.find('[', open), to = json.find(']', from);
  if (to == from + 1) return 0;
  return int(std::count(json.begin() + long(from), json.begin() + long(to), ',')) + 1;
}

// A drag on the map, with the mouse and with a finger, turns it as the
// native program's drag does, and the page shows frames all along: the
// program draws one for each move it gets, and the browser's own frames
// go on meanwhile. (The drag stays clear of the Mercator's pole, where the
// limits would keep the last place that passed on the way.)
TEST(BrowserPage, ADragTurnsTheMapAndFramesKeepComing) {
  SKIP_WITHOUT_BROWSER();
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "mouse");
    Session s;
    CopyWorldMap(s);
    ASSERT_EQ(s.RunKeys("<Alt>R<Enter><Press 320 245><Move 420 250><Release 420 250><Shot native.png>",
                        {"--mouse", "VGA"})
                  .status,
              0);
    const int moves = 40;
    ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", true))), Step("keys", JsonText("<Alt>R<Enter>")),
                        "{\"drag\": [[320, 245], [420, 250]], \"moves\": " + std::to_string(moves) +
                            ", \"touch\": " + (touch ? "true" : "false") + ", \"out\": " +
                            JsonText(s.Path("times.json").string()) + "}",
                        Step("canvas", JsonText(s.Path("browser.png").string()))}),
              "");
    EXPECT_EQ(Difference(ReadPng(s.Path("native.png").string()), ReadPng(s.Path("browser.png").string())), "");
    const std::string times = s.ReadFile("times.json");
    // A picture for most moves (moves that come while a frame is drawn are
    // one), and the page's frames throughout.
    EXPECT_GE(TimesIn(times, "pictures"), moves / 2) << times;
    EXPECT_GE(TimesIn(times, "frames"), moves) << times;
  }
}

// The fills in the page as in the native program, in every display mode:
// from the address (as --land and --water), and chosen in the window of
// Ctrl+F typed on the page's keyboard (the program's, not the browser's
// search).
TEST(BrowserPage, FillsAsTheNativeProgramFillsThem) {
  SKIP_WITHOUT_BROWSER();
  for (const char* word : {"VGA", "EGA", "EGA64", "EGAMONO", "CGA", "MCGA", "HGC"}) {
    SCOPED_TRACE(word);
    Session s;
    CopyWorldMap(s);
    ASSERT_EQ(s.RunKeys("<Alt>R<Enter><Shot native.png>", {"--land", "#00aa00", "--water", "#5555ff", word}).status, 0);
    ASSERT_EQ(
        Drive(s, {Step("open", JsonText(Query(word, false) + "&land=%2300aa00&water=%235555ff")),
                  Step("keys", JsonText("<Alt>R<Enter>")), Step("canvas", JsonText(s.Path("browser.png").string()))}),
        "");
    EXPECT_EQ(Difference(ReadPng(s.Path("native.png").string()), ReadPng(s.Path("browser.png").string())), "");
  }
  Session s;
  CopyWorldMap(s);
  // The window's keys once the Run's map is drawn, as a user types them.
  const std::string keys =
      "<Ctrl-F><Down><Down><Down><Enter><Down><Down><Down><Down><Down><Down>"
      "<Down><Down><Down><Down><Enter><Enter>";
  ASSERT_EQ(s.RunKeys("<Alt>R<Enter>" + keys + "<Shot native.png>", {"VGA"}).status, 0);
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Step("keys", JsonText("<Alt>R<Enter>")),
                      Step("keys", JsonText(keys)), Step("canvas", JsonText(s.Path("browser.png").string()))}),
            "");
  EXPECT_EQ(Difference(ReadPng(s.Path("native.png").string()), ReadPng(s.Path("browser.png").string())), "");
}

// With the pointer moving faster than the page draws, a drag of the filled
// map draws no more pictures than the page shows frames: each from where
// the pointer is by then, none queued behind another nobody sees.
TEST(BrowserPage, ADragDrawsNoMorePicturesThanFrames) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  CopyWorldMap(s);
  const int moves = 120;
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", true) + "&land=%2300aa00&water=%235555ff")),
                      Step("keys", JsonText("<Alt>R<Enter>")),
                      "{\"drag\": [[200, 245], [440, 250]], \"moves\": " + std::to_string(moves) +
                          ", \"every\": 3, \"out\": " + JsonText(s.Path("times.json").string()) + "}"}),
            "");
  const std::string times = s.ReadFile("times.json");
  const int pictures = TimesIn(times, "pictures"), frames = TimesIn(times, "frames");
  EXPECT_GT(pictures, 0) << times;
  EXPECT_LE(pictures, frames + 2) << times;
}

}  // namespace
}  // namespace klux::testing
