// The parameter dialogs on the screen: the window, the sub-fields, the checks and error windows.
#include "graticule/parameter_dialog.h"

#include <functional>

#include "graticule/convert_limits.h"
#include "graticule/parameter_checks.h"
#include "graticule/parameter_error_window.h"
#include "graticule/parameter_layout.h"
#include "graticule/sub_field_item.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

std::string& EntryText(MapDesign& d, EntryList list, int entry) {
  return list == EntryList::Params ? d.ParamText[size_t(entry)] : d.StdParallelText[size_t(entry)];
}

// One open parameter dialog: the window, its sub-fields as kit text fields
// (one item each, line by line) and the "< ok >" button as the last item.
class ParameterDialog {
 public:
  ParameterDialog(Program& p, const ParameterDialogLayout& layout)
      : p_(p),
        layout_(layout),
        window_(OpenDialog(p, TextRect{kParamWindowLeft, kParamWindowTop, kParamWindowRight, kParamWindowBottom},
                           layout.Title)),
        dialog_(window_, p.Colors.DialogItems()) {
    const uint8_t textAttr = p.Colors.WindowText();
    window_.PrintCentered(1, "Projection: " + p.Design.ProjectionTitle, textAttr);
    const std::vector<std::string> help = ParameterHelpLines();
    for (size_t i = 0; i < help.size(); ++i) window_.Print(1, int(i) + 2, help[i], textAttr);
    for (const auto& fixed : layout.FixedTexts) window_.Print(fixed.Column, fixed.Row, fixed.Text, textAttr);
    for (const DialogLine& line : layout.Lines) {
      window_.Print(1, line.Row, line.Prompt, textAttr);
      if (!line.Editable()) continue;
      lineStarts_.push_back(dialog_.Count() + 1);
      for (const SubField& f : line.Fields) {
        if (!f.Editable) continue;
        dialog_.Add<SubFieldItem>(f.Column, line.Row, Text(f.Entry), FieldRules{f.MaxLength, f.Filter, true});
        entries_.push_back(f.Entry);
      }
    }
    DrawReadOnlyFields();
    okItem_ = dialog_.Count() + 1;
    lineStarts_.push_back(okItem_);
    dialog_.AddButton(kOkColumn, kOkRow, 6, "< ok >", "< ok >");
    dialog_.SetTabMoves(false);
    dialog_.SetFocus(1);
    dialog_.RedrawAll();
  }

  // Runs until the entries pass the sub-field checks and `convert`, which
  // turns them into the design's numbers and returns "GRID OK" or the code
  // of the first failed check.
  void Run(const std::function<std::string()>& convert) {
    WindowKit& kit = *p_.Kit;
    const bool cursorWasShown = kit.CursorShown();
    kit.ShowCursor();
    dialog_.RedrawAll();
    for (;;) {
      const int before = dialog_.Focus();
      const DialogEvent e = dialog_.Wait();
      if (e.click) {
        if (e.item == before && e.kind != DialogEvent::Chosen) continue;
        if (!Accept(before)) continue;
        if (e.kind == DialogEvent::Chosen && e.item == okItem_ && Leave(convert)) break;
        continue;
      }
      if (e.kind == DialogEvent::Chosen) {
        if (before == okItem_) {
          if (Leave(convert)) break;
        } else if (Accept(before)) {
          MoveTo(before + 1);
        }
        continue;
      }
      if (e.key == key::Tab || e.key == key::ShiftTab) {
        if (Accept(before)) MoveTo(NeighbourLineStart(lineStarts_, before, e.key == key::Tab ? 1 : -1));
      } else if (e.key == key::Esc) {
        if (Accept(before) && Leave(convert)) break;
      }
    }
    if (!cursorWasShown) kit.HideCursor();
    window_.Close();
  }

 private:
  std::string& Text(int entry) { return EntryText(p_.Design, layout_.List, entry); }
  bool IsField(int item) const { return item >= 1 && item < okItem_; }
  SubFieldItem& Field(int item) { return static_cast<SubFieldItem&>(dialog_.Item(item)); }

  void DrawReadOnlyFields() {
    WindowKit::DrawScope scope(*p_.Kit);
    for (const DialogLine& line : layout_.Lines)
      for (const SubField& f : line.Fields) {
        if (f.Editable) continue;
        std::string shown = Text(f.Entry);
        shown.resize(size_t(f.MaxLength), ' ');
        window_.Print(f.Column, line.Row, shown, p_.Colors.WindowText());
      }
  }

  // The sub-field of `item` is taken into the design and checked; a
  // failure beeps and keeps it being edited.
  bool Accept(int item) {
    if (!IsField(item)) return true;
    const int entry = entries_[size_t(item - 1)];
    Text(entry) = Field(item).Text();
    if (CheckEntry(p_.Design, layout_.List, entry)) {
      p_.SetResultText("");
      return true;
    }
    p_.Result = ResultCode::Label02;
    p_.Kit->ErrorBeep();
    MoveTo(item);
    return false;
  }

  void MoveTo(int item) {
    dialog_.SetFocus(item);
    if (IsField(item)) Field(item).SetCursor(0);
    dialog_.Redraw(item);
  }

  bool Leave(const std::function<std::string()>& convert) {
    for (int item = 1; item < okItem_; ++item) Text(entries_[size_t(item - 1)]) = Field(item).Text();
    // Degrees changed after their minutes were typed can leave those minutes
    // out of range; nothing may pass unchecked.
    for (int item = 1; item < okItem_; ++item)
      if (!Accept(item)) return false;
    const std::string code = convert();
    for (int item = 1; item < okItem_; ++item) {
      Field(item).SetText(Text(entries_[size_t(item - 1)]));
      dialog_.Redraw(item);
    }
    DrawReadOnlyFields();
    if (code == kGridOk) return true;
    ShowParameterError(p_, code);
    return false;
  }

  Program& p_;
  const ParameterDialogLayout& layout_;
  Window window_;
  Dialog dialog_;
  std::vector<int> entries_;     // entry of each field item, item 1 first
  std::vector<int> lineStarts_;  // first item of each editable line, then the button
  int okItem_ = 0;
};

void EditLimits(Program& p) {
  MapDesign& d = p.Design;
  if (p.ProjectionSeen.Mark(d.Projection)) ApplyFirstChoiceDefaults(d);
  const ParameterDialogLayout layout = LimitsLayout(d.Projection);
  ParameterDialog dialog(p, layout);
  dialog.Run([&p] { return ConvertLimits(p.Design); });
  // Projections with standard parallels are set up once those are chosen.
  if (!UsesStandardParallels(d.Projection)) {
    SetUpProjection(d);
    d.StdNorthLabel.clear();
    d.StdSouthLabel.clear();
  }
}

void EditStdParallels(Program& p) {
  MapDesign& d = p.Design;
  if (!UsesStandardParallels(d.Projection)) {
    p.Messages[0] = d.ProjectionTitle;
    p.Messages[1] = " The projection does not require standard parallels! ";
    for (size_t i = 2; i <= 4; ++i) p.Messages[i].clear();
    p.Messages[5] = " OK ";
    ShowMessage(p, 5);
    return;
  }
  int16_t& accepted = StdParallelsProjection(p);
  if (NeedsDefaultStandardParallels(accepted, d.Projection)) DefaultStandardParallels(d);
  NorthernMirroredParallel(d);
  const ParameterDialogLayout layout = StdParallelsLayout(d);
  ParameterDialog dialog(p, layout);
  dialog.Run([&p] { return ConvertStdParallels(p.Design); });
  accepted = d.Projection;
  SetUpProjection(d);
}

}  // namespace

int16_t& StdParallelsProjection(Program& p) { return p.StdParallelsProjection; }

void EditMapParameters(Program& p, Mode mode) {
  if (mode == Mode::DefaultGrid) {
    ComputeDefaultParameters(p.Design);
    return;
  }
  if (mode == Mode::StdParallels)
    EditStdParallels(p);
  else
    EditLimits(p);
}

}  // namespace klux
