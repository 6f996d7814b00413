// The start-up analysis: DOS and display checks, drives, mode, colours and the default map.
#include "app/startup.h"

#include <cstdio>

#include "app/startup_screens.h"
#include "app/world_map_location.h"
#include "graticule/convert_limits.h"
#include "model/number_format.h"
#include "platform/cp437.h"
#include "ui/program.h"

namespace klux {
namespace {

void TwoToneBeep(Terminal& term) { term.PlayTones({{1000, 80}, {700, 80}}); }

std::vector<std::string> BuildDriveList(Program& p) {
  std::array<bool, 26> present{};
  if (p.DosVersionNumber >= 3.1f) {
    FindDrives(p.Dos.Drives(), present);
  } else {
    for (int d = 0; d < 26; ++d) present[size_t(d)] = p.Dos.DriveQuery(char('A' + d)) != 15;
  }
  std::vector<std::string> list;
  for (int d = 0; d < 26; ++d)
    if (present[size_t(d)]) list.push_back(std::string(1, char('A' + d)) + "          <drive>");
  return list;
}

// The placement marker: a small cross, kept as an image.
void MakeMarker(Program& p) {
  Screen& s = p.GetScreen();
  const Video w = p.VideoWord;
  const int size = (w == Video::Cga || w == Video::Mcga) ? 4 : w == Video::Vga ? 10 : 8;
  const int color = p.Colors.TextColorTable[1];
  s.Line(0, size / 2, 10, size / 2, color);
  s.Line(5, 0, 5, size, color);
  p.MarkerImage = s.GetImage(0, 0, 10, size);
  s.FillRectangle(0, 0, 10, size, 0);
}

constexpr std::string_view kAnalyzingNotice = "Please wait -- analyzing computer hardware";
constexpr std::string_view kCalculatingNotice = "Please wait -- calculating default parameters";

// A notice for the user while the start-up works, shown at once.
void ShowNotice(Program& p, int col, int row, std::string_view text, uint8_t attr) {
  p.Text().PutText(col, row, text, attr);
  p.Term().Present();
}

void ClearNotice(Program& p, int col, int row, std::string_view text) {
  p.Text().PutText(col, row, std::string(text.size(), ' '), 0);
}

}  // namespace

void PrintTextScreen(const std::vector<std::string>& lines) {
  for (const auto& line : lines) std::printf("%s\n", Cp437ToUtf8(line).c_str());
  std::fflush(stdout);
}

void SetProgramGlyphs(GlyphSet& g) {
  // Open and solid square, open and solid diamond, open and solid triangle
  // (apex down, as the map draws them) and the cross.
  if (g.Height() == 14) {
    g.SetGlyph(224, {0, 0, 0, 0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE, 0, 0, 0});
    g.SetGlyph(225, {0, 0, 0, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0, 0, 0});
    g.SetGlyph(226, {0, 0, 0x10, 0x28, 0x44, 0x82, 0x82, 0x44, 0x28, 0x10, 0, 0, 0, 0});
    g.SetGlyph(227, {0, 0, 0x10, 0x38, 0x7C, 0xFE, 0xFE, 0x7C, 0x38, 0x10, 0, 0, 0, 0});
    g.SetGlyph(228, {0, 0, 0, 0xFE, 0x82, 0x44, 0x44, 0x28, 0x28, 0x10, 0, 0, 0, 0});
    g.SetGlyph(229, {0, 0, 0, 0xFE, 0xFE, 0x7C, 0x7C, 0x38, 0x38, 0x10, 0, 0, 0, 0});
    g.SetGlyph(230, {0, 0, 0x10, 0x10, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x10, 0x10, 0, 0, 0});
  } else {
    g.SetGlyph(224, {0, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0});
    g.SetGlyph(225, {0, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0});
    g.SetGlyph(226, {0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10, 0});
    g.SetGlyph(227, {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0});
    g.SetGlyph(228, {0, 0xFE, 0x44, 0x44, 0x28, 0x10, 0, 0});
    g.SetGlyph(229, {0, 0xFE, 0x7C, 0x7C, 0x38, 0x10, 0, 0});
    g.SetGlyph(230, {0x10, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x10, 0});
  }
}

std::optional<int> StartUpAnalysis(Program& p, const std::string& commandTail) {
  // The operating system.
  const DosVersion version = p.Dos.Version();
  p.DosVersionNumber = float(version.major) + float(version.minor) / 100.0f;
  if (version.major < 3) {
    PrintTextScreen(DosVersionScreenLines(FormatNumber(p.DosVersionNumber, " #.#")));
    TwoToneBeep(p.Term());
    return 1;
  }
  p.StartDirectory = p.Dos.StartDirectory();
  const std::string& dataFolder = p.Dos.DataFolder();
  const std::string worldMapDirectory = WorldMapDirectory(
      p.Dos, p.StartDirectory, dataFolder.empty() ? std::vector<std::string>{} : std::vector{dataFolder});
  p.DriveList = BuildDriveList(p);
  SetDefaults(p.Design, worldMapDirectory);

  // The display: identified, or forced by the command-line word.
  const DisplayCodes& codes = p.Dos.Display();
  const DisplayIdentification id{codes.adapter1, codes.monitor1, codes.adapter2, codes.monitor2,
                                 codes.egaMemoryKb};
  p.VideoWord = VideoWordFor(id);
  if (std::string word = CommandLineWord(commandTail); !word.empty()) p.VideoWord = word;
  if (p.VideoWord == Video::Hgc && !p.Dos.HerculesDriverInstalled()) p.VideoWord = Video::NoMsHerc;
  p.Geometry = GeometryFor(p.VideoWord);
  p.Colors = ColorSetFor(p.VideoWord);
  if (!IsGraphicsWord(p.VideoWord)) {
    PrintTextScreen(FailureScreenLines(p.VideoWord, id));
    TwoToneBeep(p.Term());
    return FailureScreenStatus(p.VideoWord);
  }
  p.HostRef.SetMode(*ModeForWord(p.VideoWord.Text()), p.Geometry.CharHeight);
  // The emulated display has no text screen of its own before the graphics
  // mode, so the hardware analysis notice appears once the screen exists.
  ShowNotice(p, 17, 12, kAnalyzingNotice, 0x07);
  p.Kit = std::make_unique<WindowKit>(p.Text(), p.Term());
  MakeMarker(p);
  ShowNotice(p, 0, 17, kCalculatingNotice, p.Colors.Screen());

  ApplySlotDrawingDefaults(p.Design, p.Colors.TextColorTable[2]);
  const MapAreaGeometry area{p.Geometry.MaxX, p.Geometry.MaxY, p.Geometry.MapAreaHeight};
  ComputeDefaultParameters(p.Design, area);
  SetProgramGlyphs(p.Text().Glyphs());
  // The start screen covers the notices at once; they are taken away so that
  // nothing of them is left on the map page beneath it.
  ClearNotice(p, 17, 12, kAnalyzingNotice);
  ClearNotice(p, 0, 17, kCalculatingNotice);
  return std::nullopt;
}

}  // namespace klux
