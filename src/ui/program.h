// The running program's state: the design, the display, the kit and the shared working fields
// every operation reads and leaves its results in.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/dialog_layout.h"
#include "model/display_setup.h"
#include "model/map_design.h"
#include "model/mode_word.h"
#include "platform/dos/dos_system.h"
#include "platform/host.h"
#include "platform/kit/menu_bar.h"
#include "platform/kit/window_kit.h"
#include "platform/screen.h"
#include "projection/projection_flags.h"

namespace klux {

struct FontLibrary;
class ScreenFillAreas;

// What an operation leaves for its caller to act on, besides the text of a
// chosen file name (ResultText).
enum class ResultCode : uint8_t {
  None,
  ExitWindow,      // "EXIT WINDOW": a pick window was left with Esc
  CancelPrintMap,  // "CancelPrintMap": printing was cancelled
  GridDiskError,   // "GRID.DISK.ERROR": a grid file could not be written
  Label02,         // "Label02": a parameter entry failed its check
};

// Everything one run of the program holds: the design, the shared working
// fields, the display and the kit. Operations are functions on it; there are
// no globals, so a test can start from a fresh Program.
struct Program {
  Program(Host& host, DosSystem& dos) : HostRef(host), Dos(dos) {}

  Host& HostRef;
  DosSystem& Dos;
  std::unique_ptr<WindowKit> Kit;
  std::unique_ptr<MenuBar> Menus;

  MapDesign Design;
  RunRequests Runs;
  // A chosen file name, and the code an operation leaves for its caller. A
  // new name, or none, ends the code of an earlier operation: SetResultText.
  std::string ResultText;
  ResultCode Result = ResultCode::None;
  void SetResultText(std::string text) {
    ResultText = std::move(text);
    Result = ResultCode::None;
  }
  std::string CurrentOutputName;

  // Display.
  Video VideoWord;
  DisplayGeometry Geometry;
  ColorSet Colors;
  Image MarkerImage;

  // Start-up.
  std::string StartDirectory;
  std::vector<std::string> DriveList;
  float DosVersionNumber = 0;

  // The menu loop.
  ProjectionFlags ProjectionSeen;             // by projection code, over the codes of the list
  int16_t StdParallelsProjection = 0;        // projection whose standard parallels were accepted last
  int16_t CurrentTextNumber = 1;             // the map text the text dialog opens at
  float RunStartTime = 0, RunEndTime = 0;
  // Ctrl+T: Tissot's indicatrices over every map drawn on the screen, and
  // in the pictures Ctrl+S saves.
  bool ShowIndicatrices = false;

  // The map-text fonts: the font module, made when a text first needs it
  // (ProgramFonts), and the face its files hold (0 none, 1 Courier,
  // 2 Helvetica). Shared, so this record needs no font header.
  std::shared_ptr<FontLibrary> Fonts;
  int16_t LoadedFace = 0;

  // The areas the screen's map fills, as last read from the design's files
  // (mapdata/screen_fills.h), kept for the next map and the frames of a
  // drag. Shared, as the fonts are.
  std::shared_ptr<ScreenFillAreas> FillAreas;

  // Rows of the printer selection list that carry the check marks: 0 until
  // the list is first opened, then printer rows 1..4 and port rows 6..8.
  int16_t PrinterCheckRow = 0, PortCheckRow = 0;

  // The message and question windows.
  MessageList Messages;
  std::array<int16_t, 3> ButtonColumn{}, ButtonRow{};
  int16_t CurrentWindow = 0;

  Screen& GetScreen() { return HostRef.GetScreen(); }
  TextLayer& Text() { return HostRef.Text(); }
  Terminal& Term() { return HostRef.Term(); }
};

// Seconds since midnight by the system clock, as a single-precision value.
float ClockSeconds();

}  // namespace klux
