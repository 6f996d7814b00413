// Save and Recall Map Design on a running program: the DOS file, the status note, the menus.
#include "designfile/design_file_operations.h"

#include <filesystem>
#include <memory>
#include <string>

#include "annotation/font_selection.h"
#include "designfile/design_file.h"
#include "platform/ascii.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_system.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/main_menu_items.h"
#include "ui/program.h"
#include "ui/status_note.h"

namespace klux {
namespace {

constexpr const char* kSaveLocation = " in SaveCNF!";
constexpr const char* kReadLocation = " in ReadCNF!";
constexpr MainMenuPlace kRecall = PlaceOf(MainMenuItem::RecallMapDesign);

// The note starts at column TextCols - 15, counted from 1.
void ShowSaveStatus(Program& p, const std::string& text) {
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(p.Text().Cols() - 16, 0, text, p.Colors.FileStatus());
}

int WriteWholeFile(Program& p, const std::string& name, const std::string& text) {
  int error = 0;
  std::unique_ptr<DosFile> file = p.Dos.OpenFile(name, FileMode::Output, error);
  if (!file) return error;
  error = file->Write(text);
  const int closeError = file->Close();
  return error ? error : closeError;
}

// No design comes near this size; a larger file is no design, and is not
// read into memory.
constexpr int64_t kLargestDesignFile = 1 << 20;

int ReadWholeFile(Program& p, const std::string& name, std::string& text) {
  int error = 0;
  std::unique_ptr<DosFile> file = p.Dos.OpenFile(name, FileMode::Input, error);
  if (!file) return error;
  if (file->Length() > kLargestDesignFile) error = dos_error::OutOfMemory;
  char buffer[16384];
  while (!error) {
    size_t got = 0;
    error = file->Read(buffer, sizeof buffer, got);
    if (error) break;
    text.append(buffer, got);
    // A device or a growing file gives no length beforehand.
    if (int64_t(text.size()) > kLargestDesignFile) error = dos_error::OutOfMemory;
    if (got < sizeof buffer) break;
  }
  const int closeError = file->Close();
  return error ? error : closeError;
}

void SetMenuChecks(Program& p, bool checked) {
  if (!p.Menus) return;
  for (int m = 1; m <= 4; ++m) {
    if (int item = p.Design.MenuChoices[size_t(m)]) p.Menus->SetCheck(m, item, checked);
    if (checked) p.Menus->SetLastChosen(m, p.Design.MenuChoices[size_t(m)]);
  }
}

}  // namespace

void SaveCNF(Program& p) {
  if (p.Runs.RunConfigName.empty()) return;
  p.CurrentOutputName = p.Runs.RunConfigName;
  p.Kit->HidePointer();
  ShowSaveStatus(p, "     Printing");

  const int error = WriteWholeFile(p, p.CurrentOutputName, WriteDesignText(p.Design));
  if (error) ReportFileError(p, error, kSaveLocation);

  ShowSaveStatus(p, std::string(13, ' '));

  // The user sees that the design is kept, as a saved picture says so.
  if (!error) ShowStatusNote(p, SavedNote(p.Runs.RunConfigName));
  p.Kit->ShowPointer();
  p.Runs.RunConfigName.clear();
  p.CurrentOutputName.clear();
}

bool ReadCNF(Program& p) {
  const std::string name = p.ResultText;
  p.SetResultText("");
  std::string text;
  if (int error = ReadWholeFile(p, name, text)) {
    ReportFileError(p, error, kReadLocation);
    return false;
  }
  const DesignReadResult result = ReadDesignText(text, p.Design);
  if (!result.Ok()) {
    ReportFileError(p, result.Error, kReadLocation);
    return false;
  }
  // Aliases are of the directory as it is today; the host names say which
  // files the design meant.
  FindFilesByHostName(p.Dos, p.Design);
  // The printer selection shows its marks at the recalled printer and port.
  p.PrinterCheckRow = p.Design.PrinterType;
  p.PortCheckRow = int16_t(p.Design.PrinterPort + 5);
  return true;
}

bool RecallChosenDesign(Program& p, std::string chosenName) {
  bool recalled = false;
  if (!chosenName.empty()) {
    if (p.Menus) p.Menus->SetCheck(kRecall.menu, kRecall.item, false);
    SetMenuChecks(p, false);
    p.SetResultText(chosenName);
    recalled = ReadCNF(p);
    if (recalled) {
      p.ProjectionSeen.Mark(p.Design.Projection);
      SelectFontFace(p, Mode::Cnf);  // takes the face from the recalled font file name
    }
  }
  if (p.Menus) p.Menus->SetCheck(kRecall.menu, kRecall.item, false);
  SetMenuChecks(p, true);
  return recalled;
}

void FindFilesByHostName(const DosSystem& dos, MapDesign& design) {
  for (InputFileSlot& slot : design.InputFiles) {
    if (slot.Name.empty()) continue;
    if (slot.HostName.empty()) {
      // A design without host names may name a file by an alias of an
      // earlier build: today's alias and the host name take its place, so
      // the next Save keeps the file as the user knows it.
      if (slot.Name.find('~') == std::string::npos) continue;
      const ResolvedPath r = dos.ResolvePath(slot.Name);
      if (r.error || !r.exists || r.isDirectory || AsciiUpper(r.dosPath) == AsciiUpper(slot.Name)) continue;
      slot.Name = r.dosPath;
      if (AsciiUpper(r.longPath) != AsciiUpper(r.dosPath)) slot.HostName = r.longPath;
      continue;
    }
    const ResolvedPath r = dos.ResolveLongPath(slot.HostName);
    if (!r.error && r.exists && !r.isDirectory) slot.Name = r.dosPath;
  }
}

}  // namespace klux
