// Ctrl+S on a running program: the name window, the render with Esc, and the status line.
#include "render/save_picture.h"

#include "filesel/dos_file_names.h"
#include "filesel/file_name_dialog.h"
#include "filesel/picture_name_window.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "render/batch_render.h"
#include "render/render_module.h"
#include "render/render_request.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/program.h"
#include "ui/status_note.h"

namespace klux {
namespace {

// The characters of a DOS file name; small letters become capitals.
constexpr const char* kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789()@#$%^&!-_'~.:\\";
std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void ShowStatus(Program& p, std::string text) { ShowStatusNote(p, std::move(text)); }

// The record counter on the status line, and Esc to stop.
class StatusLineReport : public RenderReport {
 public:
  explicit StatusLineReport(Program& p) : p_(p) {}
  void Reading(const std::string& fileName, long records) override {
    ShowStatus(p_, BaseName(fileName) + " " + std::to_string(records));
  }
  bool StopRequested() override { return p_.Kit->PollKey() == key::Esc; }

 private:
  Program& p_;
};

}  // namespace

std::string DefaultPictureName(const MapDesign& design, const std::string& currentDirectory) {
  std::string name = design.ConfigFileName;
  if (name.empty()) {
    std::string dir = currentDirectory;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir + "MAP.PNG";
  }
  const size_t slash = name.find_last_of("\\:");
  const size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".PNG";
}

void SavePicture(Program& p) {
  // Without the renderer there is nothing to offer.
  if (const std::string problem = RenderModuleProblem(); !problem.empty()) {
    p.Kit->ErrorBeep();
    ShowStatus(p, "Not saved: no renderer");
    // The status line has no room for why.
    p.Messages = ReasonMessage(" NO PICTURE CAN BE SAVED!", Utf8ToCp437(problem));
    ShowMessage(p, 4);
    return;
  }
  std::string offered = DefaultPictureName(p.Design, p.Dos.CurrentDirectory(p.Dos.CurrentDrive()));
  RenderRequest request;
  std::string dosName;
  for (;;) {
    const std::string typed = AskPictureName(p, "SAVE MAP AS " + RenderDosNameList(), offered, kNameChars);
    if (typed.empty()) return;
    const ExpandedFileSpec spec = ExpandFileSpec(p.Dos, typed, "PNG");
    const ResolvedPath path = p.Dos.ResolvePath(spec.Full);
    if (spec.Code != kSpecValid || path.error || path.isDirectory) {
      p.Kit->ErrorBeep();
      ShowStatus(p, "Not saved: bad name");
      return;
    }
    if (!RenderFormatOf(spec.Full, request.Format)) {
      p.Kit->ErrorBeep();
      ShowStatus(p, "Not saved: unknown ext");
      return;
    }
    // "edit filename" goes back to the name.
    if (path.exists && !WriteOverExistingFile(p)) {
      offered = spec.Full;
      continue;
    }
    request.OutputFile = path.hostPath;
    dosName = spec.Full;
    break;
  }
  request.Width = IsPixelFormat(request.Format) ? kDefaultPngWidth : kDefaultPageWidth;
  // What Ctrl+T shows on the screen, the picture shows too.
  request.Tissot = p.ShowIndicatrices;
  const RenderDisplay display{p.VideoWord, p.Geometry, p.Colors};
  p.Kit->HidePointer();
  ShowStatus(p, "Saving " + BaseName(dosName));
  StatusLineReport report(p);
  const RenderResult r = RenderDesignInModule(p.Design, p.Dos, display, request, report);
  p.Kit->ShowPointer();
  if (r.Ok()) {
    ShowStatus(p, SavedNote(dosName));
    return;
  }
  p.Kit->ErrorBeep();
  ShowStatus(p, r.Stopped ? "Not saved: Esc" : "Not saved: file error");
}

}  // namespace klux
