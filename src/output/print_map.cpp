// "Print Map" on a running program: the placement window, the port and the progress status.
#include "output/print_map.h"

#include <iterator>
#include <memory>
#include <string>

#include "model/leading_number.h"
#include "model/numeric.h"
#include "output/dot_matrix.h"
#include "output/laser.h"
#include "output/printer_selection.h"
#include "platform/dos/dos_errors.h"
#include "platform/keys.h"
#include "platform/kit/dialog.h"
#include "platform/kit/window_kit.h"
#include "ui/dialogs.h"
#include "ui/file_error_message.h"
#include "ui/map_area.h"
#include "ui/printer_check.h"
#include "ui/program.h"

namespace klux {
namespace {

constexpr int kTopItem = 1, kLeftItem = 2, kWidthItem = 3, kOkItem = 4;
constexpr int kOkColumn = 21, kOkRow = 12;
constexpr int kHeightColumn = 39, kHeightRow = 10;

// Texts on the top line, counted from its right end.
void ShowStatus(Program& p, int fromRight, const std::string& text) {
  WindowKit::DrawScope hidden(*p.Kit);
  p.Text().PutText(p.Text().Cols() - fromRight, 0, text, p.Colors.StatusLine());
}

// Sends to the opened printer port and shows the point count; Esc at a
// progress check stops the print.
class PortSink : public PrintSink {
 public:
  PortSink(Program& p, PrinterOutput& out, bool showWait) : p_(p), out_(out), showWait_(showWait) {}

  bool Send(std::string_view bytes) override {
    if (error_) return false;
    error_ = out_.Write(bytes);
    return error_ == 0;
  }

  bool KeepGoing(int32_t points) override {
    if (p_.Kit->PollKey() == key::Esc) {
      if (showWait_) ShowStatus(p_, 17, "Wait - printing!");
      return false;
    }
    ShowStatus(p_, 9, " " + std::to_string(points));
    return true;
  }

  int Error() const { return error_; }

 private:
  Program& p_;
  PrinterOutput& out_;
  bool showWait_;
  int error_ = 0;
};

ScreenRaster MapAreaOf(Program& p) {
  ScreenRaster raster;
  const Screen& screen = p.GetScreen();
  raster.Color = [&screen](int x, int y) { return screen.GetPixel(x, y); };
  raster.MaxX = p.Geometry.MaxX;
  raster.MapAreaHeight = p.Geometry.MapAreaHeight;
  // The paper is the colour Run clears the map area with.
  raster.Background = MapBackgroundColor(p);
  return raster;
}

// A printer that fails is reported like any device; a port whose file found
// a full disk is a printer out of paper, and no output file of the program
// is concerned.
void ReportPrinterError(Program& p, int error) {
  const std::string outputName = p.CurrentOutputName;
  p.CurrentOutputName.clear();
  ReportFileError(p, error == dos_error::DiskFull ? dos_error::OutOfPaper : error, " in PrintMap!");
  p.CurrentOutputName = outputName;
}

enum class PrinterFamily { DotMatrix, Laser };

void PrintOnPort(Program& p, const PrintBox& box, PrinterFamily family) {
  const PrinterKind kind = PrinterKind(p.Design.PrinterType);
  if (box.Width < 2 || box.Height < 2) {
    // Too small to sample: nothing worth a sheet of paper.
    p.Kit->ErrorBeep();
    return;
  }
  ShowStatus(p, 15, "Point:        ");
  int error = 0;
  std::unique_ptr<PrinterOutput> out = p.Dos.OpenPrinter(p.Design.PrinterPort, error);
  PrintOutcome outcome = PrintOutcome::SendFailed;
  if (out) {
    PortSink sink(p, *out, family == PrinterFamily::DotMatrix);
    const ScreenRaster raster = MapAreaOf(p);
    outcome = family == PrinterFamily::DotMatrix ? SendDotMatrixPrint(kind, box, raster, sink)
                                                 : SendLaserPrint(box, raster, sink);
    error = sink.Error();
    const int closeError = out->Close();
    if (!error) error = closeError;
  }
  if (outcome == PrintOutcome::Stopped)
    ShowStatus(p, 17, std::string(16, ' '));
  else
    ShowStatus(p, 15, std::string(14, ' '));
  if (error) ReportPrinterError(p, error);
}

}  // namespace

void PrintDotMatrix(Program& p, const PrintBox& box) { PrintOnPort(p, box, PrinterFamily::DotMatrix); }

void PrintLaser(Program& p, const PrintBox& box) { PrintOnPort(p, box, PrinterFamily::Laser); }

namespace {

// The help and the fields' labels; the height follows its label.
constexpr PlacedText kPlacementTexts[] = {
    {1, 1, "Position map on page with TOP and LEFT MARGINS."},
    {1, 2, "Adjust size of printed map with MAP WIDTH.  MAP"},
    {1, 3, "HEIGHT is controlled by MAP WIDTH.  Default"},
    {1, 4, "values place map in center of printed page."},
    {1, 6, "TAB between items.  Press ENTER on the < OK >"},
    {1, 7, "button to print map."},
    {5, 9, "TOP MARGIN:          LEFT MARGIN:"},
    {5, 10, " MAP WIDTH:           MAP HEIGHT: "},
};

void PrintPlacementTexts(Window& window, uint8_t textAttr, double height) {
  window.Print(kPlacementTexts, textAttr);
  const PlacedText& heightLabel = std::end(kPlacementTexts)[-1];
  window.Print(heightLabel.Col + int(heightLabel.Text.size()), heightLabel.Row, InchesText(height), textAttr);
}

// The three fields of the placement window and its OK button, with the
// height that follows the width.
class PlacementForm {
 public:
  PlacementForm(WindowKit& kit, Window& window, const ItemColors& colors, uint8_t textAttr,
                const PagePlacement& placement)
      : kit_(kit),
        window_(window),
        textAttr_(textAttr),
        ratio_(placement.Width != 0 ? double(placement.Height) / placement.Width : 0.0),
        height_(placement.Height / 100.0),
        dialog_(window, colors),
        top_(dialog_.AddField(18, 9, kFieldColumns, InchesText(placement.Top / 100.0), Rules())),
        left_(dialog_.AddField(39, 9, kFieldColumns, InchesText(placement.Left / 100.0), Rules())),
        width_(dialog_.AddField(18, 10, kFieldColumns, InchesText(placement.Width / 100.0), Rules())) {
    dialog_.AddButton(kOkColumn, kOkRow, 6);
    dialog_.SetFocus(kOkItem);
  }

  // Runs the form until OK (true), Esc or a click outside (false).
  bool Run() {
    const bool cursorWasShown = kit_.CursorShown();
    kit_.ShowCursor();
    DrawOk();
    bool accepted = false;
    for (;;) {
      const int focusBefore = dialog_.Focus();
      const DialogEvent e = dialog_.Wait();
      if ((e.kind == DialogEvent::Key && e.key == key::Esc) || e.ClickedOutside()) break;
      if (dialog_.Focus() != focusBefore) {
        if (focusBefore != kOkItem && Field(focusBefore).Changed()) Settle(focusBefore);
        DrawOk();
      }
      if (e.kind != DialogEvent::Chosen) continue;
      if (e.item == kOkItem) {
        accepted = true;
        break;
      }
      Settle(e.item);
      dialog_.SetFocus(e.item + 1);
      DrawOk();
    }
    if (!cursorWasShown) kit_.HideCursor();
    return accepted;
  }

  void Store(PagePlacement& placement) const {
    placement.Top = nint(LeadingNumber(top_.Text()) * 100);
    placement.Left = nint(LeadingNumber(left_.Text()) * 100);
    placement.Width = nint(LeadingNumber(width_.Text()) * 100);
    placement.Height = nint(height_ * 100);
  }

 private:
  // Four characters, typed over; one column more on screen keeps the cursor
  // in view after the last of them.
  static FieldRules Rules() { return FieldRules{4, "0123456789.", true}; }
  static constexpr int kFieldColumns = 5;

  TextField& Field(int item) { return item == kTopItem ? top_ : item == kLeftItem ? left_ : width_; }

  void DrawOk() {
    WindowKit::DrawScope hidden(kit_);
    window_.Print(kOkColumn, kOkRow, "< ok >", dialog_.Colors().normal);
    if (dialog_.Focus() == kOkItem) window_.Print(kOkColumn + 1, kOkRow, " OK ", dialog_.Colors().focus);
  }

  // A field's text is settled as the number it reads as; the width also
  // settles the height, which keeps the map's shape.
  void Settle(int item) {
    TextField& field = Field(item);
    const double value = LeadingNumber(WithDecimalPoint(field.Text()));
    field.SetText(InchesText(value));
    field.ClearChanged();
    dialog_.Redraw(item);
    if (item == kWidthItem) {
      height_ = value * ratio_;
      WindowKit::DrawScope hidden(kit_);
      window_.Print(kHeightColumn, kHeightRow, InchesText(height_), textAttr_);
    }
  }

  WindowKit& kit_;
  Window& window_;
  uint8_t textAttr_;
  double ratio_;
  double height_;
  Dialog dialog_;
  TextField& top_;
  TextField& left_;
  TextField& width_;
};

}  // namespace

void PlaceMapOnPage(Program& p, PagePlacement& placement) {
  WindowKit& kit = *p.Kit;
  Window window = OpenDialog(p, TextRect{15, 6, 65, 20}, "MAP PLACEMENT ON PAGE IN INCHES");
  const uint8_t textAttr = p.Colors.WindowText();
  {
    WindowKit::DrawScope hidden(kit);
    PrintPlacementTexts(window, textAttr, placement.Height / 100.0);
  }
  PlacementForm form(kit, window, p.Colors.DialogItems(), textAttr, placement);
  if (!form.Run()) {
    p.Result = ResultCode::CancelPrintMap;
    window.Close();
    return;
  }
  form.Store(placement);
  while (!PrinterReady(p, p.Design.PrinterPort)) {
    AskPrinterOn(p);
    if (p.Result == ResultCode::CancelPrintMap) break;
  }
  window.Close();
}

void PrintMap(Program& p) {
  if (p.Design.PrinterType == int16_t(PrinterKind::None)) {
    SelectPrinter(p);
    if (p.Design.PrinterType == int16_t(PrinterKind::None)) return;
  }
  PagePlacement placement =
      DefaultPlacement(p.Geometry.MaxX, p.Geometry.MapAreaHeight, PixelAspect(p.VideoWord));
  PlaceMapOnPage(p, placement);
  if (p.Result == ResultCode::CancelPrintMap) {
    p.SetResultText("");
    return;
  }
  const PrinterKind kind = PrinterKind(p.Design.PrinterType);
  const PrintBox box = PlacementInDots(placement, kind);
  p.Kit->HidePointer();
  if (kind == PrinterKind::Epson9Pin || kind == PrinterKind::Epson24Pin) PrintDotMatrix(p, box);
  if (kind == PrinterKind::Laser) PrintLaser(p, box);
  p.Kit->ShowPointer();
}

}  // namespace klux
