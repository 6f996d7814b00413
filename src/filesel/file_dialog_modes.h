// How the file name dialog looks and what it edits for each mode word, as data.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/map_design.h"
#include "model/mode_word.h"

namespace klux {

// The file name dialog's window columns and the places inside it.
inline constexpr int kFileDialogLeft = 9;
inline constexpr int kFileDialogRight = 70;
inline constexpr int kFileDialogTop = 5;
inline constexpr int kFileLineFieldColumn = 3;
inline constexpr int kFileLineSymbolColumn = 55;

enum class FileDialogKind { Input, MapOutput, GridOutput, Single };

// How the file name dialog looks and what it edits for one mode word.
struct FileDialogMode {
  Mode Word = Mode::None;  // FileIn, FileOut, GridOut, Pcx, Pic, Cgm or Cnf
  FileDialogKind Kind = FileDialogKind::Single;
  std::string Title;
  int LineCount = 1;
  int FirstLineRow = 8;  // inner row of line 1
  int BottomRow = 16;    // screen row of the bottom frame, before the centring offset
  std::vector<std::string> HelpLines;
  std::string Heading;   // two rows above line 1
};

// A dialog that names one file to write, whose mode word is its extension
// ("PCX"), which the name must have: where the design keeps the name, and
// the request the name makes of the next Run or operation. A new file the
// user names from the menus is one entry of this table (file_dialog_modes.cpp).
struct SingleFileDialog {
  Mode Word = Mode::None;
  std::string MapDesign::*DesignName = nullptr;
  std::string RunRequests::*Request = nullptr;
  std::string_view Title;         // "" for "SELECT .PCX FILENAME"
  std::vector<std::string> Help;  // empty for the help of a file to be created
  int FirstLineRow = 8;           // as FileDialogMode's
  int BottomRow = 16;
};

// The entry of a mode word, or nullptr for a dialog of another kind.
const SingleFileDialog* SingleFileDialogOf(Mode modeWord);

// The dialog of a mode word, or nothing for a word that names none. The line
// count of FileOut and GridOut follows the design.
std::optional<FileDialogMode> FileDialogModeFor(Mode modeWord, const MapDesign& design);

// The names a dialog starts with, line by line (index 0 is line 1).
std::vector<std::string> NamesOfMode(const FileDialogMode& mode, const MapDesign& design);

// What an empty line shows: the current directory with one "\" after it.
std::string DirectoryLineText(const std::string& currentDirectory);

}  // namespace klux
