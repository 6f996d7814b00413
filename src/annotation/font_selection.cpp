// "Select Font" on a running program: the face question, the files loaded and their errors.
#include "annotation/font_selection.h"

#include "annotation/font_library.h"
#include "platform/dos/program_files.h"
#include "ui/dialogs.h"
#include "ui/program.h"

namespace klux {
namespace {

// Where the loading note stands: 14 columns from the right end of the top line.
void ShowStatus(Program& p, const std::string& text) {
  // The draw scope is held only for the one PutText call that writes the note.
  WindowKit::DrawScope hidden(*p.Kit);
  // With an 80-column text screen the note starts at column 66 and fills the line's last 14
  // columns.
  p.Text().PutText(p.Text().Cols() - 14, 0, text, p.Colors.StatusLine());
}

// Twelve blanks, as wide as "Loading Font", so writing this at the same column erases that note.
const char* const kBlankStatus = "            ";

std::string BaseName(const std::string& path) {
  // A drive colon counts as a separator as well as either slash, so "C:\KLUX\COUR_VGA.FON" gives
  // "COUR_VGA.FON" and "C:COUR_VGA.FON" gives the same.
  const size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void ReportFontError(Program& p, int code) {
  ShowStatus(p, kBlankStatus);
  // The message window gets six lines: a title, the error line, three blanks and the " OK "
  // button.
  p.Messages[0] = "AN ERROR OCCURED LOADING THE FONT!";
  p.Messages[1] = FontErrorLine(code);
  for (size_t i = 2; i <= 4; ++i) p.Messages[i].clear();
  p.Messages[5] = " OK ";
  ShowMessage(p, 6);
  // Resetting to kNoFace makes the next selection load a face again, even the one that was asked
  // for here.
  p.LoadedFace = kNoFace;
}

}  // namespace

FontLibrary& ProgramFonts(Program& p) {
  // The library is created on the first call; every later call returns that same object.
  if (!p.Fonts) p.Fonts = std::make_shared<FontLibrary>();
  return *p.Fonts;
}

std::string FontFileSuffix(Video videoWord) {
  if (videoWord == Video::Cga || videoWord == Video::Mcga) return "CGA.FON";
  if (videoWord == Video::Vga) return "VGA.FON";
  return "EGA.FON";
}

std::string FontErrorLine(int code) {
  if (code == kFontErrOpen) return " Font file not in same directory as KLUX.EXE.";
  if (code == kFontErrMemory) return "Not enough memory to load font.";
  // A non-negative code gets an extra blank where a minus sign would stand, so 3 gives "Font
  // Error:  3" and -2 gives "Font Error: -2".
  return "Font Error: " + std::string(code >= 0 ? " " : "") + std::to_string(code);
}

void SelectFontFace(Program& p, Mode mode) {
  std::string face;
  if (mode == Mode::Cnf) {
    // Only the first four characters of the base name decide the face; any other stem leaves the
    // loaded font as it is.
    const std::string stem = BaseName(p.Design.FontFileName).substr(0, 4);
    if (stem == "COUR") {
      face = "COURIER";
    } else if (stem == "HELV") {
      face = "HELVETICA";
    } else {
      return;
    }
  } else {
    p.SetResultText("");
    face = PickWindow(p, Mode::FontSelect);
    // Leaving the pick window changes nothing.
    if (p.Result == ResultCode::ExitWindow) return;
  }

  const bool firstLoad = p.LoadedFace == kNoFace;
  // On the first load LoadedFace is set to Courier before the checks, so Courier needs the
  // !firstLoad test to get past the "already loaded" return.
  if (firstLoad) p.LoadedFace = kCourierFace;
  int chosen = kNoFace;
  std::string prefix;
  if (face == "COURIER") {
    if (p.LoadedFace == kCourierFace && !firstLoad) return;
    chosen = kCourierFace, prefix = "COUR_";
  } else if (face == "HELVETICA") {
    if (p.LoadedFace == kHelveticaFace) return;
    chosen = kHelveticaFace, prefix = "HELV_";
  } else {
    return;
  }

  ShowStatus(p, "Loading Font");
  // For example, Helvetica on VGA asks for "HELV_VGA.FON". The name stored in the design is what
  // CNF mode later reads the face back from.
  const std::string name = ProgramDataFile(prefix + FontFileSuffix(p.VideoWord));
  p.Design.FontFileName = name;

  FontLibrary& fonts = ProgramFonts(p);
  fonts.ScreenWidth = p.GetScreen().Width();
  fonts.ScreenHeight = p.GetScreen().Height();
  // Fonts registered earlier are dropped before the new file is registered.
  FontForgetAll(fonts);
  FontSetCapacity(fonts, 6, 6);
  FontRegisterFile(fonts, name);
  // Only a positive error code stops loading. LoadedFace changes to the chosen face only after
  // both registering and loading succeed.
  if (fonts.ErrorCode > 0) return ReportFontError(p, fonts.ErrorCode);
  FontLoadByRequest(fonts, "N1/N2/N3/N4/N5/N6");
  if (fonts.ErrorCode > 0) return ReportFontError(p, fonts.ErrorCode);
  p.LoadedFace = chosen;
  ShowStatus(p, kBlankStatus);
}

}  // namespace klux
