// Placing a map text with the keys or the mouse, its notes and drawing it where it is put.
#include "annotation/text_placement.h"

#include <algorithm>

#include "annotation/font_library.h"
#include "annotation/font_selection.h"
#include "platform/keys.h"
#include "ui/dialogs.h"
#include "ui/map_area.h"
#include "ui/program.h"

namespace klux {
namespace {

const char* const kPlacementHelp = " Esc: goto menu";

struct TextMeasure {
  bool Ok = false;
  int Length = 0, Height = 0, PixelWidth = 0;
};

// Makes the record's font, direction and colour current and measures its text.
TextMeasure PrepareFont(Program& p, const MapText& record) {
  FontLibrary& fonts = ProgramFonts(p);
  FontMakeCurrent(fonts, record.Size);
  if (fonts.ErrorCode != 0) return {};
  FontSetRotation(fonts, record.Angle - 1);
  FontSetInk(fonts, TextInkColor(record.Color, p.VideoWord, p.Colors, p.GetScreen().GetPixel(0, 0)));
  const FontInfoRecord info = FontDescribeCurrent(fonts);
  TextMeasure m;
  m.Ok = true;
  m.Length = FontTextWidth(fonts, record.Text);
  m.Height = info.PixelHeight;
  m.PixelWidth = info.PixelWidth;
  return m;
}

void DrawAt(Program& p, const TextBox& box, const std::string& text) {
  int x = box.OriginX, y = box.OriginY;
  FontDrawString(ProgramFonts(p), p.GetScreen(), x, y, text);
}

void ShowTooLong(Program& p) {
  p.Messages[0] = "ADD TEXT ERROR MESSAGE";
  p.Messages[1] = " Text too long to fit on screen!";
  p.Messages[2] = "     Please re-enter text.     ";
  p.Messages[3].clear();
  p.Messages[4].clear();
  p.Messages[5] = " OK ";
  ShowMessage(p, 5);
}

// The interactive part of placing: the marker, the text held or put down,
// and the block of screen under the text so it can be lifted again.
class Placement {
 public:
  Placement(Program& p, const MapText& record, const TextMeasure& m, TextAnchor kept)
      : p_(p), record_(record), measure_(m), placed_(kept), mouse_(p.Kit->MousePresent()) {}

  TextAnchor Run() {
    WindowKit& kit = *p_.Kit;
    {
      WindowKit::DrawScope hidden(kit);
      const TextAnchor first = FirstAnchor(record_.Angle, measure_.Length, measure_.Height);
      PutTextAt(BoxAt(first));
      ToggleMarker();
    }
    for (;;) {
      const InputEvent e = kit.NextEvent();
      bool enter = false;
      if (e.kind == InputEvent::Kind::Key) {
        if (e.key == key::Esc) break;
        // With the mouse the other keys are ignored; every key, even one
        // that does nothing, still shows where the point is.
        if (!mouse_) enter = Key(e.key);
      } else {
        if (!mouse_ || e.kind == InputEvent::Kind::MouseUp || e.kind == InputEvent::Kind::Wheel) continue;
        MoveMarker(e.x, e.y - p_.Geometry.CharHeight);
        enter = e.kind == InputEvent::Kind::MouseDown && (e.buttons & 1);
      }
      if (enter) {
        if (point_.Y < 0) break;
        Enter();
      }
      ShowPointerPosition(p_, point_.X, point_.Y, shown_);
    }
    {
      WindowKit::DrawScope hidden(kit);
      ToggleMarker();
      // A text still held was never put down: it leaves the map.
      if (held_) LiftText();
    }
    ClearPlacementNotes(p_);
    return placed_;
  }

 private:
  // A step, arrow or ENTER key; true for ENTER.
  bool Key(int pressed) {
    if (const int step = StepForKey(pressed)) {
      point_.Step = step;
      ShowStatusNote(p_, kStepNoteColumn, StepNote(step));
    } else if (pressed == key::Enter) {
      return true;
    } else if (pressed == key::Left || pressed == key::Right || pressed == key::Up || pressed == key::Down) {
      PlacementPoint moved = point_;
      if (MovePlacementPoint(moved, pressed, p_.Geometry.MaxX, p_.Geometry.MapAreaHeight))
        MoveMarker(moved.X, moved.Y);
      else
        p_.Kit->ErrorBeep();
    }
    return false;
  }

  TextBox BoxAt(TextAnchor a) const {
    return ComputeTextBox(a.X, a.Y, record_.Angle, measure_.Length, measure_.Height);
  }

  void ToggleMarker() { p_.GetScreen().PutImage(point_.X - 5, point_.Y - 5, p_.MarkerImage, PutMode::Xor); }

  void MoveMarker(int x, int y) {
    WindowKit::DrawScope hidden(*p_.Kit);
    ToggleMarker();
    point_.X = x, point_.Y = y;
    ToggleMarker();
  }

  // Saves the screen under the box and draws the text there; the marker must
  // be off, so that it never becomes part of the saved block.
  void PutTextAt(const TextBox& box) {
    box_ = box;
    under_ = p_.GetScreen().GetImage(box.Left, box.Top, box.Right, box.Bottom);
    haveBlock_ = true;
    DrawAt(p_, box, record_.Text);
  }

  void LiftText() {
    if (haveBlock_) p_.GetScreen().PutImage(box_.Left, box_.Top, under_, PutMode::Replace);
  }

  void Enter() {
    WindowKit::DrawScope hidden(*p_.Kit);
    if (held_) {
      const TextBox box = BoxAt({point_.X, point_.Y});
      if (!BoxFitsScreen(box, p_.Geometry.MaxX)) {
        p_.Kit->ErrorBeep();
        return;
      }
      ToggleMarker();
      LiftText();
      PutTextAt(box);
      ToggleMarker();
      placed_ = {box.Left, box.Bottom};
      held_ = false;
    } else {
      ToggleMarker();
      LiftText();
      ToggleMarker();
      held_ = true;
    }
  }

  Program& p_;
  const MapText& record_;
  TextMeasure measure_;
  TextAnchor placed_;
  bool mouse_;
  PlacementPoint point_;
  ShownPosition shown_;
  bool held_ = true;
  TextBox box_;
  Image under_;
  bool haveBlock_ = false;
};

}  // namespace

void ShowStatusNote(Program& p, int column, const std::string& text) {
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(column, 0, text, p.Colors.StatusLine());
}

// The help takes the whole top line, as during Run: at its right end it
// would lie under the step note and the point, which must stay readable.
void ShowPlacementHelp(Program& p) {
  if (p.Menus) p.Menus->SetOn(false);
  std::string line = kPlacementHelp;
  line.resize(size_t(std::max(p.Text().Cols(), int(line.size()))), ' ');
  ShowStatusNote(p, 0, line);
}

void ClearPlacementNotes(Program& p) {
  ShowStatusNote(p, 0, std::string(size_t(p.Text().Cols()), ' '));
  if (p.Menus) p.Menus->SetOn(true);
}

void ShowPointerPosition(Program& p, int x, int y, ShownPosition& shown) {
  if (shown.Any && shown.X == x && shown.Y == y) return;
  shown = {x, y, true};
  ShowStatusNote(p, p.Text().Cols() - kPositionFromRight, PointerPositionText(x, y));
}

PlacementOutcome PlaceText(Program& p, MapText& record) {
  WaitMouseRelease(p);
  SetMapViewport(p);
  PlacementOutcome out;
  out.Anchor = {record.Left, record.Bottom};
  const TextMeasure m = PrepareFont(p, record);
  if (!m.Ok) {
    out.Refused = true;
    ClearPlacementNotes(p);
    return out;
  }
  out.Length = m.Length;
  out.Height = m.Height;
  record.PixelHeight = int16_t(m.Height);
  record.CharWidth = TextCharWidth(m.PixelWidth, m.Length, record.Text.size());
  if (TextTooLong(record.Angle, m.Length, p.Geometry.MaxX, p.Geometry.MapAreaHeight)) {
    ShowTooLong(p);
    ClearPlacementNotes(p);
    out.Refused = true;
    return out;
  }
  Placement placement(p, record, m, out.Anchor);
  out.Anchor = placement.Run();
  return out;
}

void DrawMapTexts(Program& p) {
  SetMapViewport(p);
  WindowKit::DrawScope hidden(*p.Kit);
  for (int n : UsedTextNumbers(p.Design)) {
    const MapText& record = p.Design.Texts[size_t(n)];
    const TextMeasure m = PrepareFont(p, record);
    if (!m.Ok) return;
    DrawAt(p, ComputeTextBox(record.Left, record.Bottom, record.Angle, m.Length, m.Height), record.Text);
  }
}

}  // namespace klux
