// The window "MORE PROJECTIONS": the catalogue's list with typing to a name, the centre's
// sub-fields with the limits dialog's checks, and the choice set up as the design's projection.
#include "app/more_projections.h"

#include <cmath>

#include "graticule/convert_limits.h"
#include "graticule/design_turn.h"
#include "graticule/parameter_checks.h"
#include "graticule/parameter_layout.h"
#include "graticule/sub_field_item.h"
#include "model/numeric.h"
#include "platform/ascii.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "projection/projection_setup.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/program.h"

namespace klux {
namespace {

// The window, on the 80 by 25 screen, and its places inside.
constexpr TextRect kWindowRect{8, 2, 72, 23};
constexpr int kListCol = 1, kListRow = 3, kListWidth = 61, kListRows = 11;
constexpr int kMeridianRow = 15, kLatitudeRow = 16;
constexpr int kOkCol = 28, kOkRow = 18;
constexpr int kNameWidth = 11;

bool StartsWith(const std::string& text, const std::string& typed) {
  if (typed.size() > text.size()) return false;
  for (size_t i = 0; i < typed.size(); ++i)
    if (AsciiUpper(text[i]) != AsciiUpper(typed[i])) return false;
  return true;
}

// What may be typed to move to a name: PROJ's names are small letters,
// digits and "_".
bool TypesAName(int k) {
  return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == '_';
}

double ReadAngle(const MapDesign& entries, int first) {
  const auto& t = entries.ParamText;
  const double seconds = double(nint(ReadNumber(t[size_t(first)]) * 3600.0 + ReadNumber(t[size_t(first + 1)]) * 60.0 +
                                     ReadNumber(t[size_t(first + 2)])));
  const std::string& letter = t[size_t(first + 3)];
  return (letter == "S" || letter == "W" ? -seconds : seconds) / 3600.0;
}

// A text in the window's code page.
std::string Shown(const std::string& text) { return Utf8ToCp437(text); }

class MoreProjectionsWindow {
 public:
  MoreProjectionsWindow(Program& p, const ProjectionCatalogue& catalogue)
      : p_(p), window_(OpenDialog(p, kWindowRect, "MORE PROJECTIONS")), dialog_(window_, Colors(p)) {
    const uint8_t textAttr = p.Colors.WindowText();
    window_.PrintCentered(0,
                          "Type a projection's name, or move with " + std::string(1, char(24)) + " " +
                              std::string(1, char(25)) + " PgUp PgDn.",
                          textAttr);
    window_.PrintCentered(1, "ENTER chooses it.  TAB to its centre.  Esc leaves.", textAttr);
    const CatalogueChoice& now = p.Design.Catalogue;
    WriteLongitudeEntries(entries_, 27, nint(now.CentralMeridian * 3600.0));
    WriteLatitudeEntries(entries_, 23, nint(now.CentreLatitude * 3600.0));

    std::vector<ListRow> rows = CatalogueRows(catalogue, rowEntries_);
    int current = -1;
    for (size_t r = 0; r < rowEntries_.size() && current < 0; ++r)
      if (rowEntries_[r] && rowEntries_[r]->Name == now.Name) current = int(r);
    for (size_t r = 0; r < rowEntries_.size() && current < 0; ++r)
      if (rowEntries_[r]) current = int(r);
    list_ = &dialog_.AddListBox(kListCol, kListRow, kListWidth, kListRows, std::move(rows), current);
    lineStarts_.push_back(1);
    for (const DialogLine& line : {CentreLongitudeLine(kMeridianRow, "           Central meridian of the map?"),
                                   CentreLatitudeLine(kLatitudeRow, "            Centre latitude of the map?")}) {
      window_.Print(1, line.Row, line.Prompt, textAttr);
      lineStarts_.push_back(dialog_.Count() + 1);
      for (const SubField& f : line.Fields) {
        dialog_.Add<SubFieldItem>(f.Column, line.Row, entries_.ParamText[size_t(f.Entry)],
                                  FieldRules{f.MaxLength, f.Filter, true});
        fieldEntries_.push_back(f.Entry);
      }
    }
    okItem_ = dialog_.Count() + 1;
    lineStarts_.push_back(okItem_);
    dialog_.AddButton(kOkCol, kOkRow, 6, "< ok >", "< ok >");
    dialog_.SetTabMoves(false);
    dialog_.SetFocus(1);
    dialog_.RedrawAll();
  }

  // Until a projection is chosen with a centre that passes, or the user
  // leaves.
  void Run() {
    WindowKit& kit = *p_.Kit;
    const bool cursorWasShown = kit.CursorShown();
    kit.ShowCursor();
    std::string typed;
    for (;;) {
      const int before = dialog_.Focus();
      const DialogEvent e = dialog_.Wait();
      if (e.ClickedOutside()) break;
      if (e.click) {
        typed.clear();
        if (e.item == before && e.kind != DialogEvent::Chosen) continue;
        if (!Accept(before)) continue;
        if (e.kind == DialogEvent::Chosen && (e.item == okItem_ || e.item == 1) && Choose()) break;
        continue;
      }
      if (e.kind == DialogEvent::Chosen) {
        typed.clear();
        if (before == 1 || before == okItem_) {
          if (Choose()) break;
        } else if (Accept(before)) {
          MoveTo(before + 1);
        }
        continue;
      }
      if (e.key == key::Esc) break;
      if (e.key == key::Tab || e.key == key::ShiftTab) {
        typed.clear();
        if (Accept(before)) MoveTo(NeighbourLineStart(lineStarts_, before, e.key == key::Tab ? 1 : -1));
      } else if (before == 1 && TypesAName(e.key)) {
        TypeToName(typed, char(e.key));
      } else {
        typed.clear();
      }
    }
    if (!cursorWasShown) kit.HideCursor();
    window_.Close();
  }

 private:
  static ItemColors Colors(const Program& p) {
    ItemColors colors = p.Colors.DialogItems();
    // The projection picked stays marked while its centre is typed.
    colors.current = p.Colors.Selection();
    return colors;
  }

  bool IsField(int item) const { return item > 1 && item < okItem_; }
  SubFieldItem& Field(int item) { return static_cast<SubFieldItem&>(dialog_.Item(item)); }
  int EntryOf(int item) const { return fieldEntries_[size_t(item - 2)]; }

  // The typed letters move to the first name they begin; a letter that
  // begins none starts the name afresh.
  void TypeToName(std::string& typed, char c) {
    int row = FirstRowTyped(rowEntries_, typed + c);
    if (row >= 0) {
      typed += c;
    } else {
      typed.assign(1, c);
      row = FirstRowTyped(rowEntries_, typed);
    }
    if (row < 0) {
      typed.clear();
      p_.Kit->ErrorBeep();
      return;
    }
    list_->SetCurrent(row);
    dialog_.Redraw(1);
  }

  // The sub-field of `item` checked as the limits dialog checks it; a
  // failure beeps and keeps it being edited.
  bool Accept(int item) {
    if (!IsField(item)) return true;
    const int entry = EntryOf(item);
    entries_.ParamText[size_t(entry)] = Field(item).Text();
    if (CheckEntry(entries_, EntryList::Params, entry)) return true;
    p_.Kit->ErrorBeep();
    MoveTo(item);
    return false;
  }

  void MoveTo(int item) {
    dialog_.SetFocus(item);
    if (IsField(item)) Field(item).SetCursor(0);
    dialog_.Redraw(item);
  }

  // The projection of the list's current row with the centre of the
  // fields becomes the design's, once the centre passes and PROJ draws it.
  bool Choose() {
    for (int item = 2; item < okItem_; ++item)
      if (!Accept(item)) return false;
    const CatalogueEntry* entry = rowEntries_[size_t(list_->Current())];
    if (!entry) return false;
    MapDesign d = p_.Design;
    CatalogueChoice choice;
    choice.Name = entry->Name;
    // PROJ's further parameters (from --proj or a design file) stay with
    // their projection.
    if (d.Catalogue.Name == entry->Name) choice.Parameters = d.Catalogue.Parameters;
    choice.CentralMeridian = std::remainder(ReadAngle(entries_, 27), 360.0);
    if (choice.CentralMeridian == -180) choice.CentralMeridian = 180;
    choice.CentreLatitude = ReadAngle(entries_, 23);
    d.Catalogue = choice;
    if (const std::string problem = SetUpCatalogueChoice(d); !problem.empty()) {
      p_.Messages = ReasonMessage(" " + Shown(AsciiUpper(entry->Name)) + " CANNOT BE DRAWN!", Shown(problem));
      ShowMessage(p_, 4);
      return false;
    }
    p_.Design = std::move(d);
    return true;
  }

  Program& p_;
  Window window_;
  Dialog dialog_;
  ListBox* list_ = nullptr;
  std::vector<const CatalogueEntry*> rowEntries_;
  // The centre's entries, where the limits dialog keeps its own: the checks
  // read them there.
  MapDesign entries_;
  std::vector<int> fieldEntries_;  // entry of each sub-field, item 2 first
  std::vector<int> lineStarts_;    // first item of the list, each line and the button
  int okItem_ = 0;
};

}  // namespace

std::vector<ListRow> CatalogueRows(const ProjectionCatalogue& catalogue, std::vector<const CatalogueEntry*>& entries) {
  std::vector<ListRow> rows;
  entries.clear();
  for (const CatalogueGroup group : {CatalogueGroup::Pseudocylindrical, CatalogueGroup::OtherWorld,
                                     CatalogueGroup::Interrupted, CatalogueGroup::AzimuthalAndOthers}) {
    bool headed = false;
    for (const CatalogueEntry& entry : catalogue.Entries) {
      if (entry.Group != group) continue;
      if (!headed) {
        std::string heading = std::string(3, char(196)) + " " + CatalogueGroupName(group) + " ";
        heading.resize(size_t(kListWidth), char(196));
        rows.push_back(ListRow{heading, false, false});
        entries.push_back(nullptr);
        headed = true;
      }
      std::string name = " " + entry.Name;
      name.resize(size_t(kNameWidth), ' ');
      std::string text = name + Shown(entry.FullName);
      if (text.size() > size_t(kListWidth)) text.resize(size_t(kListWidth));
      rows.push_back(ListRow{text, true, false});
      entries.push_back(&entry);
    }
  }
  return rows;
}

int FirstRowTyped(const std::vector<const CatalogueEntry*>& entries, const std::string& typed) {
  if (typed.empty()) return -1;
  for (const bool full : {false, true})
    for (size_t r = 0; r < entries.size(); ++r)
      if (entries[r] && StartsWith(full ? entries[r]->FullName : entries[r]->Name, typed)) return int(r);
  return -1;
}

void ChooseMoreProjections(Program& p) {
  const ProjectionCatalogue& catalogue = ProjCatalogue();
  if (catalogue.Entries.empty()) {
    p.Messages = ReasonMessage(
        " NO MORE PROJECTIONS HERE!",
        Shown(catalogue.Error.empty() ? "PROJ lists no projection that draws a world or a cap" : catalogue.Error));
    ShowMessage(p, 4);
    return;
  }
  MoreProjectionsWindow window(p, catalogue);
  window.Run();
}

}  // namespace klux
