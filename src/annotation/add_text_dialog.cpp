// The "ADD TEXT TO MAP" dialog on a running program: its lists, text field and what OK stores.
#include "annotation/add_text_dialog.h"

#include "annotation/font_selection.h"
#include "annotation/map_texts.h"
#include "annotation/text_placement.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

// AddTextDialog first makes sure a font face is loaded, asking for one through SelectFontFace if
// needed. It then opens the window, prints the help and runs AddTextWindow. AddTextWindow builds a
// Dialog holding five list boxes, a text field and an OK button, adding them in the order of these
// item numbers. Run turns dialog events into a record number and TextChoices. After the window
// closes, the choices are written into p.Design.Texts with StoreChoices, and the user places the
// text on the map. Advance relies on each item number being one above the previous one.
constexpr int kNumberItem = 1, kSizeItem = 2, kColorItem = 3, kAngleItem = 4, kPicFontItem = 5, kTextItem = 6,
              kOkItem = 7;

std::vector<ListRow> Rows(const std::vector<std::string>& texts) {
  std::vector<ListRow> rows;
  for (const auto& text : texts) rows.push_back({text, true, true});
  return rows;
}

// Space and Enter do not toggle the marks; Run and Load set the single check mark themselves with
// CheckOnly, so each list shows exactly the chosen row.
CheckMarks ChoiceMarks() {
  CheckMarks marks;
  marks.enabled = true;
  marks.toggleOnSpace = false;
  marks.toggleOnEnter = false;
  return marks;
}

class AddTextWindow {
 public:
  // Members are initialised in declaration order, so sizeCount_ and dialog_ are set before the
  // AddList calls that use them. Moving their declarations below the list references would break
  // this.
  AddTextWindow(Program& p, Window& window)
      : p_(p),
        window_(window),
        sizeCount_(SizeCountForFace(p.LoadedFace)),
        dialog_(window, p.Colors.DialogItems()),
        numbers_(AddList(kTextNumberList, TextNumberRows())),
        sizes_(AddList(kSizeList, SizeRows(sizeCount_))),
        colors_(AddList(kColorList, TextColorRows(p.VideoWord))),
        angles_(AddList(kAngleList, AngleRows())),
        picFonts_(AddList(kPicFontList, PicFontRows())),
        text_(dialog_.AddField(kTextFieldColumn, kTextFieldRow, kMapTextLength, std::string(),
                               FieldRules{kMapTextLength, MapTextCharacters(), true})) {
    // Width 6 matches the "< ok >" caption that DrawOk prints at the same place.
    dialog_.AddButton(kAddTextOkColumn, kAddTextOkRow, 6);
  }

  // Runs the dialog; true with the record number and its new choices when
  // the user pressed OK.
  bool Run(int16_t& currentTextNumber, int& record, TextChoices& choices) {
    shown_ = ValidTextNumber(currentTextNumber);
    // Record numbers are 1-based and list rows are 0-based, hence the - 1 here and throughout.
    numbers_.SetCurrent(shown_ - 1);
    numbers_.CheckOnly(shown_ - 1);
    dialog_.Redraw(kNumberItem);
    Load(shown_);
    DrawOk(false);
    for (;;) {
      const DialogEvent e = dialog_.Wait();
      // Leaving this way returns without touching record or choices. A number already confirmed
      // with Enter stays in currentTextNumber.
      if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) return false;
      // A printable code the map text cannot hold only beeps here; the field's own FieldRules
      // decide what it accepts.
      if (e.kind == DialogEvent::Key && e.item == kTextItem && !e.click && e.key >= 32 && e.key <= 255 &&
          !MapTextAccepts(e.key))
        p_.Kit->ErrorBeep();
      // Moving the cursor in the number list, even without Enter, shows that record at once. Any
      // unconfirmed changes to the other items are discarded, because Load replaces choices_.
      if (numbers_.Current() + 1 != shown_) Load(numbers_.Current() + 1);
      if (e.kind == DialogEvent::Chosen) {
        if (e.item == kNumberItem) {
          numbers_.CheckOnly(numbers_.Current());
          currentTextNumber = int16_t(shown_);
          Advance(kNumberItem);
        } else if (e.item >= kSizeItem && e.item <= kPicFontItem) {
          ListBox& list = ListOf(e.item);
          list.CheckOnly(list.Current());
          // Stores the 1-based choice: row 0 becomes 1.
          ChoiceOf(e.item) = list.Current() + 1;
          Advance(e.item);
        } else if (e.item == kTextItem) {
          // Enter in the text field keeps its text and moves straight to OK.
          choices_.Text = text_.Text();
          dialog_.SetFocus(kOkItem);
        } else if (e.item == kOkItem) {
          record = shown_;
          choices = choices_;
          // The field is read again because the user may have typed after their last Enter there.
          choices.Text = text_.Text();
          return true;
        }
      }
      const bool okFocused = dialog_.Focus() == kOkItem;
      // The button is only redrawn when focus arrives at it or leaves it.
      if (okFocused != okShownFocused_) DrawOk(okFocused);
    }
  }

 private:
  ListBox& AddList(const ListPlace& at, const std::vector<std::string>& texts) {
    return dialog_.AddListBox(at.Col, at.Row, at.Width, at.Rows, Rows(texts), 0, ChoiceMarks());
  }

  // Any item other than 2 to 4 gives the PIC font list, so callers pass only items 2 to 5.
  ListBox& ListOf(int item) {
    switch (item) {
      case kSizeItem: return sizes_;
      case kColorItem: return colors_;
      case kAngleItem: return angles_;
      default: return picFonts_;
    }
  }

  int& ChoiceOf(int item) {
    switch (item) {
      case kSizeItem: return choices_.Size;
      case kColorItem: return choices_.Color;
      case kAngleItem: return choices_.Angle;
      default: return choices_.PicFont;
    }
  }

  void Advance(int item) {
    dialog_.Redraw(item);
    // From the PIC font list (item 5), focus moves to the text field (item 6).
    dialog_.SetFocus(item + 1);
  }

  // Shows a record in every item but the number list.
  void Load(int number) {
    shown_ = number;
    // Texts is indexed by the record number itself, not by number - 1.
    choices_ = ChoicesOfRecord(p_.Design.Texts[size_t(number)], sizeCount_);
    for (int item = kSizeItem; item <= kPicFontItem; ++item) {
      ListBox& list = ListOf(item);
      list.SetCurrent(ChoiceOf(item) - 1);
      list.CheckOnly(ChoiceOf(item) - 1);
      dialog_.Redraw(item);
    }
    text_.SetText(choices_.Text);
    dialog_.Redraw(kTextItem);
  }

  // "< ok >" plain; with the focus its caption " OK " in the highlight colour.
  void DrawOk(bool focused) {
    WindowKit::DrawScope hidden(window_.Kit());
    window_.Print(kAddTextOkColumn, kAddTextOkRow, "< ok >", p_.Colors.WindowText());
    // " OK " starts one column in, so it covers the middle four characters and "< ok >" becomes "<
    // OK >".
    if (focused) window_.Print(kAddTextOkColumn + 1, kAddTextOkRow, " OK ", dialog_.Colors().focus);
    okShownFocused_ = focused;
  }

  Program& p_;
  Window& window_;
  int sizeCount_;
  Dialog dialog_;
  ListBox& numbers_;
  ListBox& sizes_;
  ListBox& colors_;
  ListBox& angles_;
  ListBox& picFonts_;
  TextField& text_;
  int shown_ = 1;
  TextChoices choices_;
  bool okShownFocused_ = false;
};

// The help and the boxes' labels.
constexpr PlacedText kAddTextTexts[] = {
    {1, 1, "TAB between boxes.  Move in box with \x18\x19, press ENTER to"},
    {1, 2, "select item.  Press OK when done."},
    {1, 4, "In the Text box, the symbol \xF8 can be selected by holding"},
    {1, 5, "down the ALT key and entering 248 on the numeric keypad."},
    {0, 7, "      Text #      Size        Color        Angle     PIC"},
    {53, 8, "Font"},
    {0, 12, "Text"},
};

void PrintTexts(Program& p, Window& window) {
  WindowKit::DrawScope hidden(window.Kit());
  window.Print(kAddTextTexts, p.Colors.WindowText());
}

}  // namespace

void AddTextDialog(Program& p, int16_t& currentTextNumber) {
  // Without a loaded face the dialog is not opened at all.
  if (p.LoadedFace == kNoFace) {
    SelectFontFace(p);
    if (p.LoadedFace == kNoFace) return;
  }
  WindowKit& kit = *p.Kit;
  Window window = OpenDialog(p, TextRect{kAddTextLeft, kAddTextTop, kAddTextRight, kAddTextBottom}, "ADD TEXT TO MAP");
  PrintTexts(p, window);
  const bool cursorWasShown = kit.CursorShown();
  kit.ShowCursor();
  int number = 0;
  TextChoices choices;
  bool confirmed;
  {
    // Scoped so that the AddTextWindow, which holds a reference to window, is destroyed before
    // window.Close().
    AddTextWindow dialog(p, window);
    confirmed = dialog.Run(currentTextNumber, number, choices);
  }
  if (!cursorWasShown) kit.HideCursor();
  window.Close();
  if (!confirmed) return;

  MapText& record = p.Design.Texts[size_t(number)];
  // If the choices cannot be stored, nothing is placed.
  if (!StoreChoices(record, choices)) return;
  ShowPlacementHelp(p);
  const PlacementOutcome placed = PlaceText(p, record);
  // A refused placement keeps the stored choices but leaves the record's position unchanged.
  if (!placed.Refused) StorePlacement(record, placed.Anchor, placed.Length, placed.Height);
}

void AddTextDialog(Program& p) { AddTextDialog(p, p.CurrentTextNumber); }

}  // namespace klux
