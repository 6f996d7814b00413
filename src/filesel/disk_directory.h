// "View Disk Directory" and the design file choice: where the viewer stands and its lists.
#pragma once
#include <string>
#include <vector>

#include "model/mode_word.h"
#include "platform/dos/host_directory.h"
#include "platform/kit/list_box.h"

namespace klux {

struct Program;

// Where the directory viewer stands: a drive and a path on it that starts
// with ":" (":" alone at the root, ":\MAPS" below it).
struct ViewerPlace {
  char Drive = 'C';
  std::string Path = ":";
  std::string Spec() const { return std::string(1, Drive) + Path + "\\*.*"; }
  bool operator==(const ViewerPlace&) const = default;
};

// The place of a directory as DOS names it ("C:" or "C:\MAPS").
ViewerPlace ViewerPlaceOf(const std::string& directory);

// The rows of the list, each led by character 1 (can be chosen) or 0 (only
// shown): drives, then directories, then files, the last two sorted. In
// recall mode only files whose names end in CNF are listed, and they can be
// chosen.
std::vector<std::string> DirectoryRows(const std::vector<std::string>& driveList,
                                       const std::vector<DosDirEntry>& entries, bool recallMode);

// The list box rows of the viewer. Every row can be highlighted, so the
// movement keys reach the end of a long list; a row that is only shown
// (a file in view mode) is marked, and choosing it does nothing.
struct ViewerRows {
  std::vector<ListRow> Rows;
  std::vector<bool> OnlyShown;
};
ViewerRows ViewerRowsOf(const std::vector<std::string>& flaggedTexts);

// The host name of the file a row shows, when it is not the row's DOS name
// but for letter case; "" for any other row.
std::string HostNameOfRow(const std::string& rowText, const std::vector<DosDirEntry>& entries);

// The line below the list that shows a highlighted file's host name: the
// name in code page 437, cut in the middle when long, padded to the width.
inline constexpr int kHostNameRow = 15;
inline constexpr size_t kHostNameWidth = 51;
std::string HostNameLine(const std::string& hostName);

// The path line above the list, without its "Path  " label: the path, long
// ones shortened in the middle, padded to 41 characters.
std::string ViewerPathText(const ViewerPlace& place);

// What choosing a row does: a new place to show, or (a file in recall mode)
// the file's full name.
struct ViewerStep {
  ViewerPlace Place;
  std::string ChosenFile;  // empty unless a file was chosen
};
ViewerStep ChooseViewerRow(const ViewerPlace& place, const std::string& rowText);

// "View Disk Directory", and in recall mode ("CNF") the choice of a design
// file, whose full name is left in ResultText.
void DiskDirectory(Program& p, Mode mode = Mode::None);

}  // namespace klux
