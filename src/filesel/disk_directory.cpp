// The directory viewer: reading a drive's folders and files into its lists and moving about.
#include "filesel/disk_directory.h"

#include <algorithm>

#include "filesel/dos_file_names.h"
#include "model/dialog_layout.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/list_box.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/program.h"

namespace klux {
namespace {

// The caps are applied after sorting, so the first 100 directories and first 500 files by name are
// kept; drive rows are not capped.
constexpr size_t kMaxDirectories = 100;
constexpr size_t kMaxFiles = 500;

// Pads the part before the first dot to eight characters so extensions line up: "MAP.CNF" becomes
// "MAP     .CNF". A name without a dot is returned as it is. The readers of a row take the blanks
// out again to get the name back.
std::string FileRowName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return name;
  std::string base = name.substr(0, dot);
  base.resize(std::max<size_t>(8, base.size()), ' ');
  return base + name.substr(dot);
}

// The comparison is exact, so only upper-case "CNF" matches, with or without a dot before it.
bool EndsWithCnf(const std::string& name) {
  return name.size() >= 3 && name.compare(name.size() - 3, 3, "CNF") == 0;
}

}  // namespace

// Only a directory that starts with a drive letter and a colon sets the place; anything else keeps
// the defaults 'C' and ":". Trailing backslashes go, so "C:\MAPS\" gives ":\MAPS" and "C:\" gives
// ":".
ViewerPlace ViewerPlaceOf(const std::string& directory) {
  ViewerPlace place;
  if (directory.size() >= 2 && directory[1] == ':') {
    place.Drive = directory[0];
    place.Path = directory.substr(1);
  }
  while (place.Path.size() > 1 && place.Path.back() == '\\') place.Path.pop_back();
  return place;
}

// Directory names are padded to 12 so "<dir>" lines up. In view mode files are flagged 0 and only
// shown; in recall mode only CNF files are listed, flagged 1. Drives keep the order of driveList.
std::vector<std::string> DirectoryRows(const std::vector<std::string>& driveList,
                                       const std::vector<DosDirEntry>& entries, bool recallMode) {
  std::vector<std::string> directories, files;
  for (const DosDirEntry& e : entries) {
    if (e.IsDirectory()) {
      std::string name = e.name;
      name.resize(std::max<size_t>(12, name.size()), ' ');
      directories.push_back(std::string("\x01  ") + name + " <dir>");
    } else if (!recallMode) {
      files.push_back(std::string(1, '\0') + "  " + FileRowName(e.name));
    } else if (EndsWithCnf(e.name)) {
      files.push_back("\x01  " + FileRowName(e.name));
    }
  }
  // Sorted by what the rows show, not by their leading flag.
  auto byText = [](const std::string& a, const std::string& b) { return a.compare(1, a.npos, b, 1, b.npos) < 0; };
  std::sort(directories.begin(), directories.end(), byText);
  std::sort(files.begin(), files.end(), byText);
  if (directories.size() > kMaxDirectories) directories.resize(kMaxDirectories);
  if (files.size() > kMaxFiles) files.resize(kMaxFiles);
  std::vector<std::string> rows;
  for (const std::string& drive : driveList) rows.push_back("\x01  " + drive);
  rows.insert(rows.end(), directories.begin(), directories.end());
  rows.insert(rows.end(), files.begin(), files.end());
  return rows;
}

// 17 characters, seven dots and 17 characters make 41, so a long path comes out the same width as
// a padded short one.
std::string ViewerPathText(const ViewerPlace& place) {
  std::string path = std::string(1, place.Drive) + place.Path;
  if (path.size() > 41) return path.substr(0, 17) + "......." + path.substr(path.size() - 17);
  path.resize(41, ' ');
  return path;
}

// The flag each row was built with is kept in OnlyShown, and then every row is made choosable.
ViewerRows ViewerRowsOf(const std::vector<std::string>& flaggedTexts) {
  ViewerRows out;
  out.Rows = RowsFromFlaggedTexts(flaggedTexts);
  for (ListRow& row : out.Rows) {
    out.OnlyShown.push_back(!row.choosable);
    row.choosable = true;
  }
  return out;
}

// Any row holding "<d", as the <dir> rows do, gives "". Removing every blank undoes the row's
// leading blanks and padding, leaving the DOS name to look up among the entries.
std::string HostNameOfRow(const std::string& rowText, const std::vector<DosDirEntry>& entries) {
  if (rowText.find("<d") != std::string::npos) return {};
  std::string name;
  for (char c : rowText)
    if (c != ' ') name += c;
  for (const DosDirEntry& e : entries)
    if (e.name == name) return AsciiUpper(e.hostName) == e.name ? std::string() : e.hostName;
  return {};
}

// An empty host name still gives a full-width line of blanks, which clears the name shown for the
// row highlighted before.
std::string HostNameLine(const std::string& hostName) {
  std::string line = hostName.empty() ? std::string() : CutInMiddle(Utf8ToCp437(hostName), kHostNameWidth);
  line.resize(kHostNameWidth, ' ');
  return line;
}

ViewerStep ChooseViewerRow(const ViewerPlace& place, const std::string& rowText) {
  ViewerStep step{place, ""};
  // The row as shown: two blanks, then the name or drive letter.
  const std::string text = rowText.size() > 2 ? rowText.substr(2) : std::string();
  const std::string name = text.substr(0, text.find(' '));
  // A drive row goes to the root of that drive.
  if (text.find("<drive>") != std::string::npos) {
    if (!name.empty()) step.Place = {name[0], ":"};
  } else if (text.find("<dir>") != std::string::npos) {
    // ".." cuts at the last backslash: ":\MAPS\DATA" gives ":\MAPS", and ":\MAPS" or ":" gives the
    // root ":".
    if (name == "..") {
      const size_t cut = place.Path.find_last_of('\\');
      step.Place.Path = cut == std::string::npos || cut == 0 ? ":" : place.Path.substr(0, cut);
    } else if (name != "." && !name.empty()) {
      step.Place.Path = (place.Path == ":" ? ":" : place.Path) + "\\" + name;
    }
  } else {
    // For 'C', ":\MAPS" and the row "WORLD   .CNF", the full name is "C:\MAPS\WORLD.CNF".
    std::string file;
    for (char c : text)
      if (c != ' ') file += c;
    step.ChosenFile = std::string(1, place.Drive) + (place.Path == ":" ? ":" : place.Path) + "\\" + file;
  }
  return step;
}

void DiskDirectory(Program& p, Mode mode) {
  const bool recall = mode == Mode::Cnf;
  WindowKit& kit = *p.Kit;
  const uint8_t text = p.Colors.WindowText();
  Window window = OpenDialog(p, TextRect{13, 5, 67, 22}, recall ? "RECALL MAP DESIGN" : "VIEW DISK DIRECTORY",
                             /*wideShadow=*/false);
  const struct {
    int row;
    std::string line;
  } help[] = {{3, "Use \x18, \x19, Home, End, or"},
              {4, "Page Up/Down to move thru"},
              {5, "the list."},
              {7, "Press Enter to select the"},
              {8, recall ? "drive, directory, or file." : "drive or directory."},
              {10, "Press Esc to exit window."},
              {12, "You may view files on any"},
              {13, "drive or in any directory."}};
  for (const auto& h : help) window.Print(26, h.row, h.line, p.Colors.WindowEmphasis());

  // shown is the last place that was listed. A place that cannot be read falls back to it, and the
  // viewer closes if nothing has been listed yet.
  ViewerPlace place = ViewerPlaceOf(p.StartDirectory), shown = place;
  bool anyShown = false;
  for (;;) {
    std::vector<DosDirEntry> entries;
    if (int error = p.Dos.FindFiles(place.Spec(), dos_attr::Directory, entries)) {
      ReportFileError(p, error, " in DiskDirectory!");
      if (!anyShown) return;
      place = shown;
      continue;
    }
    shown = place;
    anyShown = true;
    window.Print(1, 1, "Path  " + ViewerPathText(place), p.Colors.WindowEmphasis());
    ItemColors colors;
    colors.normal = text;
    colors.focus = p.Colors.Selection();
    colors.current = p.Colors.Selection();
    // The dialog and its list are built anew for each place, as the outer loop runs once per
    // place.
    Dialog dialog(window, colors);
    const ViewerRows rows = ViewerRowsOf(DirectoryRows(p.DriveList, entries, recall));
    ListBox& list = dialog.AddListBox(1, 3, 22, 12, rows.Rows);
    for (;;) {
      {
        // The host-name line is redrawn before every wait, so it follows the highlight as it
        // moves.
        WindowKit::DrawScope scope(kit);
        const std::string host = list.Count() ? HostNameOfRow(list.Row(list.Current()).text, entries) : "";
        window.Print(1, kHostNameRow, HostNameLine(host), p.Colors.WindowEmphasis());
      }
      DialogEvent e = dialog.Wait();
      if (e.kind == DialogEvent::Key && e.key == key::Esc) return;
      if (e.kind != DialogEvent::Chosen || list.Count() == 0) continue;
      // Rows that are only shown can be highlighted, but choosing one does nothing.
      if (rows.OnlyShown[size_t(list.Current())]) continue;
      ViewerStep step = ChooseViewerRow(place, list.Row(list.Current()).text);
      if (!step.ChosenFile.empty()) {
        p.SetResultText(step.ChosenFile);
        return;
      }
      // Leaving the inner loop reads and lists the new place.
      place = step.Place;
      break;
    }
  }
}

}  // namespace klux
