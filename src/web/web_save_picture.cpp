// Save as picture (Ctrl+S) in the browser: the page has no Cairo, so the
// picture is the screen as it is, encoded by the page's own PNG writer and
// handed to the browser as a download named after the design. Its window
// says so, and where the other formats are made.
#include <emscripten.h>

#include <cctype>
#include <cstdio>

#include "filesel/picture_name_window.h"
#include "platform/kit/window_kit.h"
#include "platform/png_writer.h"
#include "render/save_picture.h"
#include "ui/program.h"

namespace klux {

namespace {

// The characters of a file name to download; small letters become capitals.
constexpr const char* kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789()@#$%^&!-_'~.";
constexpr int kStatusWidth = 22;  // the right end of the status line, beside the menu titles
// Where the screen's picture waits for its name: outside drive C:.
constexpr const char* kShotPath = "/tmp/klux-screen.png";

EM_JS(void, klux_page_download_file, (const char* path, const char* name), {
  Module.kluxPage.downloadFile(UTF8ToString(path), UTF8ToString(name));
});

void ShowStatus(Program& p, std::string text) {
  if (text.size() > size_t(kStatusWidth)) text = text.substr(0, size_t(kStatusWidth));
  text.insert(0, size_t(kStatusWidth) - text.size(), ' ');
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(p.Text().Cols() - kStatusWidth, 0, text, p.Colors.StatusLine());
}

// The design file's name with ".PNG", or MAP.PNG before any design file.
std::string OfferedName(const MapDesign& design) {
  std::string name = design.ConfigFileName;
  const size_t slash = name.find_last_of("\\:");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  return (name.empty() ? std::string("MAP") : name) + ".PNG";
}

}  // namespace

void SavePicture(Program& p) {
  // The screen as it is, before the window covers it.
  if (!WriteScreenPng(p.GetScreen(), kShotPath).empty()) {
    p.Kit->ErrorBeep();
    ShowStatus(p, "Not saved: file error");
    return;
  }
  std::string name = AskPictureName(p, "SAVE SCREEN AS PNG", OfferedName(p.Design), kNameChars,
                                    {"PNG is this page's only format. The desktop",
                                     "program renders SVG, PDF and GeoTIFF too."});
  if (name.empty()) {
    std::remove(kShotPath);
    return;
  }
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) name += ".PNG";
  if (name.substr(name.rfind('.')) != ".PNG") {
    std::remove(kShotPath);
    p.Kit->ErrorBeep();
    ShowStatus(p, "Not saved: PNG only");
    return;
  }
  klux_page_download_file(kShotPath, name.c_str());
  ShowStatus(p, "Downloaded " + name);
}

}  // namespace klux
