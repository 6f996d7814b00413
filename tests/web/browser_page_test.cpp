// The WebAssembly page in headless Chromium, driven through the DevTools
// protocol with real key and mouse events: its canvas must show what the
// native headless program shows, pixel for pixel, the files it writes must
// be the native program's byte for byte, and drive C: must survive a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
  } cases[] = {
      {"put fails",
       "IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', "
       "'QuotaExceededError'); }; true"},
      {"put never answers",
       "IDBObjectStore.prototype.put = function () { return {}; }; "
       "for (const k of ['oncomplete', 'onabort', 'onerror']) Object.defineProperty(IDBTransaction.prototype, k, "
       "{ set() {}, get() { return null; }, configurable: true }); true"},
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
                        // An upload that cannot be kept says so.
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
    EXPECT_EQ(s.ReadFile("stored-files.json"), "[\"KEPT.CNF\",\"KLUX4.MAP\"]");
    EXPECT_NE(s.ReadFile("note.txt").find("could not be saved"), std::string::npos) << s.ReadFile("note.txt");
    EXPECT_NE(s.ReadFile("upload.txt").find("UP.TXT could not be stored"), std::string::npos) << s.ReadFile("upload.txt");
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
// until drive C: is there.
TEST(BrowserPage, LoadingShowsProgressAndUploadsWaitForDriveC) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string loading =
      "new Promise((resolve) => { const t = setInterval(() => { const text = "
      "document.getElementById('notice-text').textContent; if (/Loading KARTOLUX: [1-9]/.test(text)) { "
      "clearInterval(t); resolve([text.replace(/[0-9]+/g, 'N'), document.getElementById('upload').disabled]); } }, 20); })";
  ASSERT_EQ(Drive(s, {Step("throttle", "150000"), "{\"open\": " + JsonText("?display=VGA") + ", \"wait\": false}",
                      Eval(loading, s.Path("loading.json")), Step("idle", "true"),
                      Eval("[document.getElementById('notice').hidden, document.getElementById('upload').disabled]",
                           s.Path("ready.json"))}),
            "");
  EXPECT_EQ(s.ReadFile("loading.json"), "[\"Loading KARTOLUX: N KB\",true]");
  EXPECT_EQ(s.ReadFile("ready.json"), "[true,false]");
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
                           "document.getElementById('drive-note').textContent, Module.kluxPage.files()]",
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
// bar, new tab, close, find); the ones it reads do not.
TEST(BrowserPage, KeysWithoutMeaningReachTheBrowser) {
  SKIP_WITHOUT_BROWSER();
  Session s;
  const std::string record =
      "(window.seen = [], window.addEventListener('keydown', (e) => { if (!['Control', 'Alt'].includes(e.key)) "
      "seen.push((e.ctrlKey ? 'Ctrl+' : e.altKey ? 'Alt+' : '') + e.key + (e.defaultPrevented ? ' kept' : ' passed')); }), "
      "true)";
  ASSERT_EQ(Drive(s, {Step("open", JsonText(Query("VGA", false))), Eval(record, s.Path("x.json")),
                      Step("keys", JsonText("<F5><Ctrl-R><Ctrl-L><Ctrl-T><Ctrl-W><Ctrl-F><F2><F1><Ctrl-S><Alt-M><Esc>")),
                      Eval("seen.join(', ')", s.Path("seen.txt"), true)}),
            "");
  EXPECT_EQ(s.ReadFile("seen.txt"),
            "F5 passed, Ctrl+r passed, Ctrl+l passed, Ctrl+t passed, Ctrl+w passed, Ctrl+f passed, F2 passed, "
            "F1 kept, Ctrl+s kept, Alt+m kept, Escape kept");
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

}  // namespace
}  // namespace klux::testing
