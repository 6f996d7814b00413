// The first key of a file name line taking the cursor to the end.
#include "filesel/file_name_field.h"

#include "platform/keys.h"

namespace klux {

DialogItem::Response FileNameField::Key(int key) {
  if (key == key::Enter) return TextField::Key(key);
  if (!started_) {
    const Response probe = TextField::Key(key::End);
    (void)probe;
    started_ = true;
  }
  return TextField::Key(key);
}

DialogItem::Response FileNameField::Click(int col, int row) {
  // A click puts the cursor where the user wants it; typing goes there.
  started_ = true;
  return TextField::Click(col, row);
}

}  // namespace klux
