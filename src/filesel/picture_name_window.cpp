// The name window of Ctrl+S, shared by the desktop renderer and the page: a
// name line and the notes below it.
#include "filesel/picture_name_window.h"

#include "filesel/file_name_field.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {

namespace {
constexpr int kNameLength = 48;
}

std::string AskPictureName(Program& p, const std::string& title, const std::string& offered, const char* nameChars,
                           const std::vector<std::string>& notes) {
  WindowKit& kit = *p.Kit;
  // The name's line at row 11, the notes below it, the window grown upwards
  // as much as downwards.
  const int above = int(notes.size()) / 2, below = int(notes.size()) - above;
  Window window = OpenDialog(p, TextRect{14, 10 - above, 66, 12 + below}, title);
  for (size_t i = 0; i < notes.size(); ++i) window.Print(1, int(i) + 1, notes[i], p.Colors.WindowText());
  Dialog dialog(window, p.Colors.DialogItems());
  FileNameField& field = dialog.Add<FileNameField>(1, 0, kNameLength, offered, FieldRules{kNameLength, nameChars});
  const bool cursorWasShown = kit.CursorShown();
  kit.ShowCursor();
  dialog.RedrawAll();
  std::string name;
  for (;;) {
    const DialogEvent e = dialog.Wait();
    if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
    if (e.kind == DialogEvent::Chosen) {
      name = field.Text();
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (!name.empty()) break;
    }
  }
  if (!cursorWasShown) kit.HideCursor();
  window.Close();
  return name;
}

}  // namespace klux
