// The edit field of one file name line.
#pragma once
#include <string>

#include "platform/kit/text_field.h"

namespace klux {

// The edit field of one file name line. A line comes up showing a whole
// path with the cursor at its start; the first key the user types in it
// first takes the cursor to the end of the text, so that a name can be
// added to a directory or the last characters rubbed out.
class FileNameField : public TextField {
 public:
  FileNameField(int col, int row, int width, std::string text, FieldRules rules)
      : TextField(col, row, width, std::move(text), std::move(rules)) {}

  // Shows a text again, as the line had it before any typing.
  void Reset(std::string text) {
    SetText(std::move(text));
    started_ = false;
  }

  Response Key(int key) override;
  Response Click(int col, int row) override;

 private:
  bool started_ = false;
};

}  // namespace klux
