// The title, help lines and starting names of each file name dialog.
#include "filesel/file_dialog_modes.h"

#include <algorithm>

namespace klux {
namespace {

// The help of a single-file dialog whose table entry gives none. The extension is the mode word's
// text, so Mode::Pic gets "...name of the PIC file to be created..." and "...extension must be
// PIC."
std::vector<std::string> OutputFileHelp(const std::string& extension) {
  return {"Type the name of the " + extension + " file to be created and press",
          "press ENTER.  The filename extension must be " + extension + ".", "",
          "Press ESC to exit the window without naming a file."};
}

// Every dialog starts from this heading, and the blanks carry it past the name field. The input
// dialog then appends its "Symbol" column title after it.
const std::string kHeading = "# Pathname                                     ";

// The picture and design files named one at a time, in the order of the
// mode words.
const std::vector<SingleFileDialog>& SingleFileDialogs() {
  // The table is built once and never changes, so the pointers that SingleFileDialogOf hands out
  // stay valid. An entry that leaves Title, Help or the rows unset takes the defaults: "SELECT
  // .PIC FILENAME", OutputFileHelp("PIC"), and rows 8 and 16.
  static const std::vector<SingleFileDialog> dialogs{
      {.Word = Mode::Pcx,
       .DesignName = &MapDesign::PcxFileName,
       .Request = &RunRequests::RunPcxName,
       .Help = {"Type the name of the PCX file to be created and press",
                "press ENTER.  The filename extension must be PCX.",
                "",
                "Once you press ENTER, the image on the screen will be",
                "saved to disk immediately.  Do not select a filename",
                "until the map you wish to save is on the screen.",
                "Press ESC to exit the window without naming a file."},
       .FirstLineRow = 11,
       .BottomRow = 19},
      {.Word = Mode::Pic, .DesignName = &MapDesign::PicFileName, .Request = &RunRequests::RunPicName},
      {.Word = Mode::Cgm, .DesignName = &MapDesign::CgmFileName, .Request = &RunRequests::RunCgmName},
      {.Word = Mode::Cnf,
       .DesignName = &MapDesign::ConfigFileName,
       .Request = &RunRequests::RunConfigName,
       .Title = "SELECT FILENAME FOR CONFIGURATION FILE"},
  };
  return dialogs;
}

}  // namespace

// This is a linear search of the table. FileIn, FileOut, GridOut and every other word without an
// entry get nullptr.
const SingleFileDialog* SingleFileDialogOf(Mode modeWord) {
  for (const SingleFileDialog& dialog : SingleFileDialogs())
    if (dialog.Word == modeWord) return &dialog;
  return nullptr;
}

// Kind keeps its default, Single, unless one of the three multi-line words sets it. NamesOfMode
// and Store rely on that Kind to find the table entry.
std::optional<FileDialogMode> FileDialogModeFor(Mode modeWord, const MapDesign& design) {
  FileDialogMode m;
  m.Word = modeWord;
  m.Heading = kHeading;
  if (modeWord == Mode::FileIn) {
    m.Kind = FileDialogKind::Input;
    m.Title = "ENTER FILENAMES FOR MAP INPUT BOUNDARY FILES";
    // The input dialog always offers every slot. The user ends the list by blanking a line.
    m.LineCount = kInputSlotCount;
    m.FirstLineRow = 7;
    m.BottomRow = 22;
    m.HelpLines = {"TAB through names.  Edit name, then press ENTER to accept.",
                   "To end input, erase all characters on the line after the",
                   "last filename you wish to add and press ENTER."};
    m.Heading += "     Symbol";
  } else if (modeWord == Mode::FileOut) {
    m.Kind = FileDialogKind::MapOutput;
    m.Title = "ENTER FILENAMES FOR MAP OUTPUT FILES";
    // The clamp keeps the line count inside the slot array. A count of 0 opens no lines, and one
    // above kInputSlotCount shows only kInputSlotCount lines.
    m.LineCount = std::clamp<int>(design.InputFileCount, 0, kInputSlotCount);
    m.FirstLineRow = 7;
    m.BottomRow = 22;
    m.HelpLines = {"TAB through names.  Edit name, then press ENTER to accept.",
                   "You must enter a name on the last line (or erase the",
                   "entire line) to save the output filenames."};
  } else if (modeWord == Mode::GridOut) {
    m.Kind = FileDialogKind::GridOutput;
    m.Title = "ENTER FILENAMES FOR GRATICULE OUTPUT FILES";
    // Graticule type 1 gets a second line, which edits GridFileName2. Every other type gets one
    // line.
    m.LineCount = design.GraticuleType == 1 ? 2 : 1;
    m.FirstLineRow = 11;
    m.BottomRow = 19;
    m.HelpLines = {"You may save the grid that you selected on disk.  A single",
                   "grid file is written, except for the OUTSIDE BOUNDARY PLUS",
                   "INTERIOR POINTS grid type, which saves two files to disk:",
                   "the first contains the outside boundary; the second the",
                   "interior points.",
                   "",
                   "Press ESC to exit the window without naming a file."};
  } else if (const SingleFileDialog* single = SingleFileDialogOf(modeWord)) {
    // The title is built from the mode word's text. For Mode::Cgm that gives "SELECT .CGM
    // FILENAME", unless the entry sets its own title, as the CNF entry does.
    const std::string extension(ModeWordText(modeWord));
    m.Title = single->Title.empty() ? "SELECT ." + extension + " FILENAME" : std::string(single->Title);
    m.HelpLines = single->Help.empty() ? OutputFileHelp(extension) : single->Help;
    m.FirstLineRow = single->FirstLineRow;
    m.BottomRow = single->BottomRow;
  } else {
    // A word with no dialog yields nothing, and MenuFileName then returns without opening a
    // window.
    return std::nullopt;
  }
  return m;
}

// The design's input slots are numbered from 1, so line k reads slot k and lands at names[k-1].
std::vector<std::string> NamesOfMode(const FileDialogMode& mode, const MapDesign& design) {
  std::vector<std::string> names;
  switch (mode.Kind) {
    case FileDialogKind::Input:
      for (int k = 1; k <= mode.LineCount; ++k) names.push_back(design.InputFiles[size_t(k)].Name);
      break;
    case FileDialogKind::MapOutput:
      for (int k = 1; k <= mode.LineCount; ++k) names.push_back(design.InputFiles[size_t(k)].OutputName);
      break;
    case FileDialogKind::GridOutput:
      names.push_back(design.GridFileName);
      if (mode.LineCount > 1) names.push_back(design.GridFileName2);
      break;
    case FileDialogKind::Single:
      // This reads the design field named by the entry's member pointer. It relies on mode.Word
      // having a table entry, which holds for every Single mode that FileDialogModeFor builds.
      names.push_back(design.*SingleFileDialogOf(mode.Word)->DesignName);
      break;
  }
  return names;
}

// "C:\" is returned as it is, "C:\MAPS" becomes "C:\MAPS\", and an empty text gives "\".
std::string DirectoryLineText(const std::string& currentDirectory) {
  if (!currentDirectory.empty() && currentDirectory.back() == '\\') return currentDirectory;
  return currentDirectory + "\\";
}

}  // namespace klux
