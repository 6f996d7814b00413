// The note at the right end of the status line: written over the last one,
// right-aligned, cut to its width.
#include "ui/status_note.h"

#include "platform/kit/window_kit.h"
#include "ui/program.h"

namespace klux {

void ShowStatusNote(Program& p, std::string text) {
  if (text.size() > size_t(kStatusNoteWidth)) text = text.substr(0, size_t(kStatusNoteWidth));
  text.insert(0, size_t(kStatusNoteWidth) - text.size(), ' ');
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(p.Text().Cols() - kStatusNoteWidth, 0, text, p.Colors.StatusLine());
}

std::string SavedNote(const std::string& dosPath) {
  const size_t cut = dosPath.find_last_of("\\:");
  return "Saved " + (cut == std::string::npos ? dosPath : dosPath.substr(cut + 1));
}

}  // namespace klux
