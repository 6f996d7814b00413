// The file name dialog on a running program: its lines, the checks of each name and the
// questions before storing.
#include "filesel/file_name_dialog.h"

#include <array>
#include <vector>

#include "filesel/dos_file_names.h"
#include "filesel/feature_choice.h"
#include "filesel/file_dialog_modes.h"
#include "filesel/file_name_field.h"
#include "filesel/symbol_dialog.h"
#include "graticule/error_catalogue.h"
#include "graticule/parameter_error_window.h"
#include "platform/ascii.h"
#include "platform/dos/dos_errors.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/program.h"

namespace klux {
namespace {

// These are the characters a name line accepts. Letters appear only in upper case, and the blank
// is absent.
constexpr std::string_view kFileNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789()@#$%^&!-_'~.:\\";
constexpr int kQuestionTopRow = 4;

// This fills the shared message slots 0 to 5 and the two button positions that ShowQuestion reads.
// Both buttons sit on window row 4, at the given columns.
void SetQuestion(Program& p, const std::string& title, const std::string& button1, int column1,
                 const std::string& button2, int column2, const std::string& buttonLine) {
  p.Messages[0] = title;
  p.Messages[1] = button1;
  p.Messages[2] = button2;
  p.Messages[3] = buttonLine;
  p.Messages[4] = "TAB to the correct button";
  p.Messages[5] = "press ENTER to select";
  p.ButtonColumn[1] = int16_t(column1);
  p.ButtonColumn[2] = int16_t(column2);
  p.ButtonRow[1] = p.ButtonRow[2] = 4;
}

}  // namespace

// Only the second button, " write over file ", allows the write.
bool WriteOverExistingFile(Program& p) {
  SetQuestion(p, "FILENAME ALREADY EXISTS!", " edit filename ", 2, " write over file ", 21,
              " < edit filename >  < write over file >");
  // Esc in the question window picks the second button in the "CNF" and
  // "PCX" dialogs; here that would write over the file the user backed away
  // from, so the question is asked without the dialog's mode.
  return ShowQuestion(p, kQuestionTopRow) == 2;
}

namespace {

// " yes " is button 1. The dialog's mode is passed so that Esc answers as that mode's question
// window makes it answer.
bool FinishedEditing(Program& p, Mode mode) {
  SetQuestion(p, "ARE YOU FINISHED EDITING THIS SCREEN?", " yes ", 15, " no ", 24, "< yes >  < no >");
  return ShowQuestion(p, kQuestionTopRow, mode) == 1;
}

// What ENTER in a line led to.
enum class LineOutcome { Stay, Next, Finish };

// The dialog edits working copies of the names, symbols and host names. Only Store writes them
// into the design, and only after " yes ". The feature lists are the exception, since they write
// the slot as soon as a file is accepted.
class FileNameDialog {
 public:
  // The initialisers run in declaration order. mode_ must come before lines_ and window_, and
  // window_ before dialog_, because each later one uses the earlier.
  FileNameDialog(Program& p, FileDialogMode mode)
      : p_(p),
        mode_(std::move(mode)),
        lines_(NamesOfMode(mode_, p.Design)),
        window_(
            OpenDialog(p, TextRect{kFileDialogLeft, kFileDialogTop, kFileDialogRight, mode_.BottomRow}, mode_.Title)),
        dialog_(window_, p.Colors.DialogItems()) {
    // Every slot is copied, not only the shown lines, because Store rewrites every slot up to
    // keptCount_.
    for (int k = 1; k <= kInputSlotCount; ++k) {
      const InputFileSlot& slot = p.Design.InputFiles[size_t(k)];
      symbols_[size_t(k)] = SymbolSetting{slot.SymbolType, slot.Color, slot.SymbolSize};
      hostNames_[size_t(k)] = slot.HostName;
    }
    // An empty name shows the current directory, such as "C:\MAPS\". StoredName later turns such a
    // line back into no name.
    const std::string emptyLine = DirectoryLineText(p.Dos.CurrentDirectory(p.Dos.CurrentDrive()));
    for (std::string& line : lines_)
      if (line.empty()) line = emptyLine;
    // If the user finishes on the last line without blanking one, every line is kept.
    keptCount_ = mode_.LineCount;

    const uint8_t textAttr = p.Colors.WindowText();
    for (size_t i = 0; i < mode_.HelpLines.size(); ++i) window_.Print(1, int(i) + 1, mode_.HelpLines[i], textAttr);
    window_.Print(1, mode_.FirstLineRow - 2, mode_.Heading, textAttr);
    for (int k = 1; k <= mode_.LineCount; ++k) {
      window_.Print(1, Row(k), std::string(1, char('0' + k % 10)), textAttr);
      dialog_.Add<FileNameField>(kFileLineFieldColumn, Row(k), kFileNameLineLength, lines_[size_t(k - 1)],
                                 FieldRules{kFileNameLineLength, std::string(kFileNameChars)});
      DrawPreview(k);
    }
  }

  // The loop ends on Esc, on a click outside the window, or after " yes ". Only " yes " stores
  // anything. The cursor is put back as it was found.
  void Run() {
    WindowKit& kit = *p_.Kit;
    const bool cursorWasShown = kit.CursorShown();
    kit.ShowCursor();
    dialog_.RedrawAll();
    for (;;) {
      const int before = dialog_.Focus();
      const DialogEvent e = dialog_.Wait();
      if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
      // A line left without ENTER loses its unaccepted edits.
      if (before >= 1 && e.item != before) Restore(before);
      // Only ENTER on a line, which comes as a Chosen event, goes on to the checks.
      if (e.kind != DialogEvent::Chosen || e.item < 1) continue;
      const LineOutcome outcome = Enter(e.item);
      if (outcome == LineOutcome::Next) MoveTo(e.item + 1);
      // Answering " no " keeps the dialog open with every line as it stands.
      if (outcome == LineOutcome::Finish && FinishedEditing(p_, mode_.Word)) {
        Store();
        break;
      }
    }
    if (!cursorWasShown) kit.HideCursor();
    window_.Close();
  }

 private:
  int Row(int line) const { return mode_.FirstLineRow + line - 1; }
  FileNameField& Field(int line) { return static_cast<FileNameField&>(dialog_.Item(line)); }
  std::string& Line(int line) { return lines_[size_t(line - 1)]; }

  void DrawPreview(int line) {
    if (mode_.Kind != FileDialogKind::Input) return;
    const SymbolSetting& s = symbols_[size_t(line)];
    WindowKit::DrawScope scope(*p_.Kit);
    window_.Print(kFileLineSymbolColumn, Row(line), std::string(1, SymbolPreviewChar(s.SymbolType)),
                  SymbolPreviewAttr(s.Color, p_.VideoWord));
  }

  // A line left without ENTER shows again what it had.
  void Restore(int line) {
    Field(line).Reset(Line(line));
    dialog_.Redraw(line);
  }

  void MoveTo(int line) {
    if (line > dialog_.Count()) return;
    dialog_.SetFocus(line);
    Field(line).Reset(Line(line));
    dialog_.Redraw(line);
  }

  // This checks the line's text and either accepts it into Line(line) or leaves the user on the
  // line. The order is: blank handling, completion, the long GIS name lookup, the drive, the name
  // checks, then existence for input files or the write-over question for output files.
  LineOutcome Enter(int line) {
    FileNameField& field = Field(line);
    const std::string text = WithoutTrailingBlanks(field.Text());
    const bool last = line >= mode_.LineCount;
    if (text.empty()) {
      if (mode_.Kind == FileDialogKind::Input) {
        keptCount_ = line - 1;
        return LineOutcome::Finish;
      }
      if (mode_.Kind != FileDialogKind::Single) {
        Line(line).clear();
        field.Reset("");
        dialog_.Redraw(line);
        return last ? LineOutcome::Finish : LineOutcome::Next;
      }
    }
    // Completion comes before every check. On drive C, "MAPS\X.DAT" becomes "C:\MAPS\X.DAT".
    std::string name = CompleteFileName(text, p_.Dos.CurrentDrive());
    std::string hostName;
    // A long GIS name is looked up only when the completed name fails the checks. hostName stays
    // "" otherwise.
    if (mode_.Kind == FileDialogKind::Input && !FileNameProblem(p_.Dos, name, mode_.Word).empty()) {
      // A GIS file typed by its long name goes in under its alias.
      const LongGisName found = FindLongGisName(p_.Dos, name);
      if (!found.DosName.empty()) {
        name = found.DosName;
        hostName = found.HostName;
      }
    }
    field.Reset(name);
    dialog_.Redraw(line);
    // A drive that cannot be read is the disk's failure, not the name's.
    if (p_.Dos.ResolvePath(name).error == dos_error::DiskNotReady) {
      ReportFileError(p_, dos_error::DiskNotReady, " in MenuFileName!");
      return LineOutcome::Stay;
    }
    if (CheckFileName(p_, name, mode_.Word) != 0) return LineOutcome::Stay;

    if (mode_.Kind == FileDialogKind::Input) {
      const ResolvedPath found = p_.Dos.ResolvePath(name);
      if (found.error || !found.exists || found.isDirectory) {
        ShowMissingInputFile(name);
        return LineOutcome::Stay;
      }
      // A file typed by an alias of an earlier build goes in under today's.
      if (name.find('~') != std::string::npos && AsciiUpper(name) != found.dosPath) {
        name = found.dosPath;
        field.Reset(name);
        dialog_.Redraw(line);
      }
      if (!HasBoundaryFileExtension(name)) {
        ShowParameterError(p_, "INPUT FILE EXTENSION ERROR");
        return LineOutcome::Stay;
      }
      Line(line) = name;
      // A host name found through the long name takes precedence. Otherwise HostNameToKeep gives
      // "" when the host spells the file as DOS does, ignoring letter case.
      hostNames_[size_t(line)] = hostName.empty() ? HostNameToKeep(p_.Dos, name) : hostName;
      // The symbol is chosen before the features, and the preview is redrawn with the new symbol.
      ChooseSymbol(p_, symbols_[size_t(line)]);
      SelectFeaturesForFile(p_, line, name);
      DrawPreview(line);
      if (last) keptCount_ = line;
      return last ? LineOutcome::Finish : LineOutcome::Next;
    }
    // Output names need not exist. An existing one is used only after the user agrees to write
    // over it, and " edit filename " keeps the line open.
    if (p_.Dos.FileExists(name) && !WriteOverExistingFile(p_)) return LineOutcome::Stay;
    Line(line) = name;
    return last ? LineOutcome::Finish : LineOutcome::Next;
  }

  // "THE INPUT FILE DOES NOT EXIST!", with the alias to type when the name
  // is a GIS file's long name cut to 8.3.
  void ShowMissingInputFile(const std::string& name) {
    const ParameterErrorWindow w = ParameterErrorFor("INPUT FILE DOES NOT EXIST", p_.Design.Projection,
                                                     p_.Design.ProjectionTitle);
    for (size_t i = 0; i <= 5; ++i) p_.Messages[i] = w.Texts[i];
    const std::string alias = AliasOfCutGisName(p_.Dos, name);
    if (!alias.empty()) p_.Messages[1] = " Its DOS name is " + alias;
    ShowMessage(p_, w.TopRow);
  }

  // A line holding only a directory names no file.
  std::string StoredName(int line) const {
    if (line < 1 || line > int(lines_.size())) return {};
    std::string name = WithoutTrailingBlanks(lines_[size_t(line - 1)]);
    // A line such as "C:\MAPS\" stores as "". A line past the end of lines_ does too.
    if (!name.empty() && name.back() == '\\') name.clear();
    return name;
  }

  void Store() {
    MapDesign& d = p_.Design;
    RunRequests& runs = p_.Runs;
    switch (mode_.Kind) {
      case FileDialogKind::Input:
        // Slots past keptCount_ are emptied: symbol type 0 and colour TextColorTable[2]. Their
        // symbol size is left as it was.
        d.InputFileCount = int16_t(keptCount_);
        for (int k = 1; k <= kInputSlotCount; ++k) {
          InputFileSlot& slot = d.InputFiles[size_t(k)];
          if (k <= keptCount_) {
            const SymbolSetting& s = symbols_[size_t(k)];
            slot.Name = StoredName(k);
            // A slot without a name also keeps no host name.
            slot.HostName = slot.Name.empty() ? std::string() : hostNames_[size_t(k)];
            slot.SymbolType = s.SymbolType;
            slot.SymbolSize = s.SymbolSize;
            slot.Color = s.Color;
          } else {
            slot.Name.clear();
            slot.HostName.clear();
            slot.SymbolType = 0;
            slot.Color = p_.Colors.TextColorTable[2];
          }
        }
        break;
      case FileDialogKind::MapOutput:
        for (int k = 1; k <= kInputSlotCount; ++k) {
          // Output names past the shown lines are cleared, both in the design and in the run
          // requests.
          const std::string name = k <= mode_.LineCount ? StoredName(k) : std::string();
          d.InputFiles[size_t(k)].OutputName = name;
          runs.RunOutputName[size_t(k)] = name;
        }
        break;
      case FileDialogKind::GridOutput:
        // With one line, StoredName(2) is out of range, so the second grid name becomes "".
        d.GridFileName = runs.RunGridName = StoredName(1);
        d.GridFileName2 = runs.RunGridName2 = StoredName(2);
        break;
      case FileDialogKind::Single: {
        const SingleFileDialog& single = *SingleFileDialogOf(mode_.Word);
        // The table's member pointers pick which design field and which run request receive the
        // name, and both get the same text.
        d.*single.DesignName = runs.*single.Request = StoredName(1);
        break;
      }
    }
  }

  Program& p_;
  FileDialogMode mode_;
  std::vector<std::string> lines_;  // what each line holds as last accepted, line 1 first
  std::array<SymbolSetting, kInputSlotCount + 1> symbols_;
  std::array<std::string, kInputSlotCount + 1> hostNames_;  // what each input line's file is on the host
  int keptCount_ = 0;
  Window window_;
  Dialog dialog_;
};

}  // namespace

void ShowFileNameProblem(Program& p, const std::string& title) {
  p.Messages[0] = title;
  for (size_t i = 1; i <= 4; ++i) p.Messages[i].clear();
  p.Messages[5] = " EDIT FILENAME ";
  ShowMessage(p, 3);
}

int CheckFileName(Program& p, const std::string& name, Mode mode) {
  const std::string problem = FileNameProblem(p.Dos, name, mode);
  if (problem.empty()) return 0;
  ShowFileNameProblem(p, problem);
  return -1;
}

void MenuFileName(Program& p, Mode mode) {
  // For graticule type 5 the grid output dialog is refused with a message, and no window opens.
  if (mode == Mode::GridOut && p.Design.GraticuleType == 5) {
    ShowParameterError(p, "NO GRID FILE NECESSARY");
    return;
  }
  std::optional<FileDialogMode> dialogMode = FileDialogModeFor(mode, p.Design);
  if (!dialogMode) return;
  FileNameDialog dialog(p, std::move(*dialogMode));
  dialog.Run();
}

}  // namespace klux
