// Turning the drawn map by hand as a user does it: a drag on the map, the
// wheel, + and -, Ctrl+arrows; what the screen, the dialog and a saved
// design show afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "designfile/design_file.h"
#include "graticule/convert_limits.h"
#include "model/display_setup.h"
#include "model/map_design.h"
#include "output/screen_plotter.h"
#include "projection/project_point.h"
#include "projection/projection_list.h"
#include "projection/projection_setup.h"
#include "projection/screen_mapping.h"
#include "session.h"

namespace klux::testing {
namespace {

constexpr const char* kRun = "<Alt>R<Enter>";
constexpr const char* kLimitsDialog = "<Alt>MM";

void CopyWorldMap(const Session& s) {
  std::filesystem::copy_file(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", s.Path("KLUX4.MAP"));
}

// The Projection menu's item of a projection, its limits dialog open.
std::string OpenProjection(ProjectionKind kind) {
  std::string keys = "<Alt>P";
  for (int i = 1; i < MenuPositionOfProjection(int16_t(kind)); ++i) keys += "<Down>";
  return keys + "<Enter>";
}

// Leaves the dialogs that follow a projection's choice (limits, standard
// parallels or their notice) as they stand.
constexpr const char* kAcceptDialogs = "<Esc><Esc>";

std::string Mouse(const char* what, int x, int y) {
  return std::string("<") + what + " " + std::to_string(x) + " " + std::to_string(y) + ">";
}

// The entry of a limits dialog line, "43 18 07 N", from a cell dump: the
// text after the question of the prompt.
std::string EntryOf(const std::vector<std::string>& rows, const std::string& prompt) {
  for (const std::string& row : rows) {
    const size_t at = row.find(prompt);
    if (at == std::string::npos) continue;
    std::istringstream words(row.substr(at + prompt.size()));
    std::string entry, word;
    for (int i = 0; i < 4 && words >> word && word != "│"; ++i) entry += (entry.empty() ? "" : " ") + word;
    return entry;
  }
  return "";
}

// Keys that type an entry of sub-fields, "43 18 07 N", each ended with Enter.
std::string Typed(const std::string& entry) {
  std::istringstream words(entry);
  std::string keys, word;
  while (words >> word) keys += word + "<Enter>";
  return keys;
}

// What the limits dialog shows of a design's centre or limits.
struct Entries {
  std::string first, second;  // azimuthal: centre latitude, longitude; others: northern, southern limit
  std::string west, east;     // the others: western, eastern limit
};

Entries ReadEntries(const std::vector<std::string>& rows, bool azimuthal) {
  if (azimuthal)
    return {EntryOf(rows, "Central latitude of the map?"), EntryOf(rows, "Central longitude of the map?"), "", ""};
  return {EntryOf(rows, "Northernmost latitude of the map?"), EntryOf(rows, "Southernmost latitude of the map?"),
          EntryOf(rows, "Westernmost longitude of the map?"), EntryOf(rows, "Easternmost longitude of the map?")};
}

// Keys typing the entries into the limits dialog just opened, then leaving it.
std::string TypeEntries(const Entries& e, bool azimuthal) {
  if (azimuthal) return Typed(e.first) + "<Tab>" + Typed(e.second) + kAcceptDialogs;
  return Typed(e.first) + Typed(e.second) + "<Tab>" + Typed(e.west) + Typed(e.east) + kAcceptDialogs;
}

struct Screen {
  int maxX, mapTop, mapHeight;
  int MidX() const { return maxX / 2; }
  int MidY() const { return mapTop + mapHeight / 2; }
};
Screen ScreenOf(const char* word) {
  const DisplayGeometry g = GeometryFor(Video(word));
  return {g.MaxX, g.CharHeight, g.MapAreaHeight};
}

// After a drag and its release the screen is the screen of a Run of the
// values the drag left in the dialog, typed in: for each group of
// projections, in two display modes. The pointer is put where the drag
// left it, as it is part of the screen.
TEST(HandTurningSession, AfterTheReleaseTheScreenIsARunOfTheTypedValues) {
  const struct {
    ProjectionKind projection;
    int dx, dy;  // the drag, in pixels of the display
  } drags[] = {
      {ProjectionKind::Mercator, 50, 4},  // across, and the limits a little north
      {ProjectionKind::AlbersEqualArea, -70, 0},
      {ProjectionKind::Orthographic, 60, 25},
      {ProjectionKind::Robinson, 90, -30},  // up and down there is no room: only across
  };
  for (const char* word : {"VGA", "CGA"})
    for (const auto& drag : drags) {
      const bool azimuthal = IsAzimuthal(int16_t(drag.projection));
      const Screen g = ScreenOf(word);
      const int x = g.MidX() + 13, y = g.MidY() + 7, toX = x + drag.dx, toY = y + drag.dy;
      const std::string what = std::string(word) + " " + std::string(ProjectionTitleOf(int16_t(drag.projection)));

      Session dragged;
      CopyWorldMap(dragged);
      RunResult r = dragged.RunKeys(OpenProjection(drag.projection) + kAcceptDialogs + kRun + Mouse("Press", x, y) +
                                        Mouse("Move", x + drag.dx / 2, y + drag.dy / 2) + Mouse("Move", toX, toY) +
                                        Mouse("Release", toX, toY) + "<Shot a.png>" + kLimitsDialog + "<Cells c.txt>" +
                                        kAcceptDialogs,
                                    {"--mouse", word});
      ASSERT_EQ(r.status, 0) << what << r.err;
      const Entries after = ReadEntries(dragged.CellRows("c.txt"), azimuthal);
      ASSERT_FALSE(after.first.empty()) << what;
      // The drag turned the map.
      if (azimuthal) EXPECT_NE(after.second, "000 00 00 W") << what;
      else EXPECT_NE(after.west, "180 00 00 W") << what;

      Session typed;
      CopyWorldMap(typed);
      r = typed.RunKeys(OpenProjection(drag.projection) + TypeEntries(after, azimuthal) + kRun +
                            Mouse("Move", toX, toY) + "<Shot b.png>" + kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs,
                        {"--mouse", word});
      ASSERT_EQ(r.status, 0) << what << r.err;
      const Entries typedEntries = ReadEntries(typed.CellRows("c.txt"), azimuthal);
      EXPECT_EQ(typedEntries.first, after.first) << what;
      EXPECT_EQ(typedEntries.west, after.west) << what;
      const std::string picture = dragged.ReadFile("a.png");
      EXPECT_GT(picture.size(), 1000u) << what;
      EXPECT_TRUE(picture == typed.ReadFile("b.png")) << what << ": the screens differ";
    }
}

// Every display mode turns the map by hand, its map area wherever the mode
// puts it.
TEST(HandTurningSession, EveryDisplayModeTurnsTheMap) {
  for (const char* word : {"CGA", "MCGA", "HGC", "EGA", "EGAMONO", "EGA64", "VGA"}) {
    const Screen g = ScreenOf(word);
    const int x = g.MidX(), y = g.MidY();
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(OpenProjection(ProjectionKind::Orthographic) + kAcceptDialogs + kRun +
                                      Mouse("Press", x, y) + Mouse("Move", x + 40, y + 10) +
                                      Mouse("Release", x + 40, y + 10) + kLimitsDialog + "<Cells c.txt>" +
                                      kAcceptDialogs,
                                  {"--mouse", word});
    ASSERT_EQ(r.status, 0) << word << r.err;
    const Entries centre = ReadEntries(s.CellRows("c.txt"), true);
    EXPECT_NE(centre.first, "") << word;
    EXPECT_NE(centre.second, "000 00 00 W") << word;
    EXPECT_NE(centre.second.substr(centre.second.size() - 1), "E") << word << ": dragged east, the centre goes west";
  }
}

// The drawn design as the session's entries would make it, fitted to the
// VGA screen as Run fits it: an azimuthal map centred there, of the range
// its projection first proposes or of `range` degrees.
MapDesign AzimuthalCentredAt(ProjectionKind kind, const std::string& lat, const std::string& lon,
                             const char* range = nullptr) {
  MapDesign d;
  SetDefaults(d);
  d.Projection = int16_t(kind);
  EXPECT_EQ(ApplyFirstChoiceDefaults(d), kGridOk);
  std::istringstream la(lat), lo(lon);
  for (int entry = 23; entry <= 26; ++entry) la >> d.ParamText[size_t(entry)];
  for (int entry = 27; entry <= 30; ++entry) lo >> d.ParamText[size_t(entry)];
  if (range) d.ParamText[31] = range;
  EXPECT_EQ(ConvertLimits(d), kGridOk);
  EXPECT_TRUE(SetUpProjection(d));
  EXPECT_TRUE(ApplyScreenMapping(d, MapAreaGeometry{}));
  return d;
}

// The screen pixel of a point of the globe on the VGA screen.
Pixel PixelOfPoint(const MapDesign& d, double lat, double lon) {
  const ProjectionResult r = Projector(d).Project(lat, std::fmod(lon - d.West + 720.0, 360.0));
  EXPECT_EQ(r.Outcome, ProjectionOutcome::Projected) << lat << " " << lon;
  const Pixel p = PixelOf(d, r.X, r.Y);
  return {p.X, p.Y + 14};
}

TEST(HandTurningSession, TheDraggedPointStaysUnderThePointer) {
  const MapDesign before = AzimuthalCentredAt(ProjectionKind::Orthographic, "40 00 00 N", "000 00 00 W");
  const struct {
    double lat, lon;
    int dx, dy;
  } drags[] = {{40, 0, 90, 40}, {50, 20, -120, 60}, {20, -30, 30, -150}};
  for (const auto& drag : drags) {
    const Pixel from = PixelOfPoint(before, drag.lat, drag.lon);
    const int toX = from.X + drag.dx, toY = from.Y + drag.dy;
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(OpenProjection(ProjectionKind::Orthographic) + kAcceptDialogs + kRun +
                                      Mouse("Press", from.X, from.Y) + Mouse("Move", toX - 7, toY + 3) +
                                      Mouse("Move", toX, toY) + Mouse("Release", toX, toY) + kLimitsDialog +
                                      "<Cells c.txt>" + kAcceptDialogs,
                                  {"--mouse"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Entries centre = ReadEntries(s.CellRows("c.txt"), true);
    const MapDesign after = AzimuthalCentredAt(ProjectionKind::Orthographic, centre.first, centre.second);
    const Pixel at = PixelOfPoint(after, drag.lat, drag.lon);
    EXPECT_LE(std::abs(at.X - toX), 1) << drag.lat << " " << drag.lon << " centred at " << centre.first << ", "
                                      << centre.second;
    EXPECT_LE(std::abs(at.Y - toY), 1) << drag.lat << " " << drag.lon << " centred at " << centre.first << ", "
                                      << centre.second;
  }
}

// On an azimuthal equidistant map of the whole globe (range 180, reached
// with -), two centres with north up would show the grabbed point under
// the pointer; the drag takes the near one, the globe turned the short way:
// the point stays under the pointer, and what lies north of it still lies
// above it on the screen.
TEST(HandTurningSession, AtRange180TheGrabbedPointStaysUnderThePointer) {
  const ProjectionKind kind = ProjectionKind::AzimuthalEquidistant;
  const MapDesign before = AzimuthalCentredAt(kind, "40 00 00 N", "000 00 00 W", "180");
  const struct {
    double lat, lon;
    int dx, dy;
  } drags[] = {{60, 30, -37, -44}, {50, 20, 22, -22}, {10, -20, 30, -40}};
  for (const auto& drag : drags) {
    const Pixel from = PixelOfPoint(before, drag.lat, drag.lon);
    const int toX = from.X + drag.dx, toY = from.Y + drag.dy;
    // The hand's way in eight moves, as a mouse reports it.
    std::string moves;
    for (int step = 1; step <= 8; ++step)
      moves += Mouse("Move", from.X + drag.dx * step / 8, from.Y + drag.dy * step / 8);
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(OpenProjection(kind) + kAcceptDialogs + kRun + "-----" +
                                      Mouse("Press", from.X, from.Y) + moves + Mouse("Release", toX, toY) +
                                      kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs,
                                  {"--mouse"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = s.CellRows("c.txt");
    ASSERT_EQ(EntryOf(rows, "Range of map in degrees?").substr(0, 9), "180 00 00");
    const Entries centre = ReadEntries(rows, true);
    const MapDesign after = AzimuthalCentredAt(kind, centre.first, centre.second, "180");
    const Pixel at = PixelOfPoint(after, drag.lat, drag.lon);
    const std::string where = std::to_string(drag.lat) + " " + std::to_string(drag.lon) + " centred at " +
                              centre.first + ", " + centre.second;
    EXPECT_LE(std::abs(at.X - toX), 1) << where;
    EXPECT_LE(std::abs(at.Y - toY), 1) << where;
    EXPECT_LT(PixelOfPoint(after, drag.lat + 2, drag.lon).Y, at.Y) << where << ": the map is upside down there";
  }
}

// A vertical drag moves the map with the hand: drawn up, the map shows
// what lay below it, so its limits go south; drawn down, north.
TEST(HandTurningSession, AVerticalDragMovesTheLimitsWithTheHand) {
  auto degrees = [](const std::string& entry) {
    std::istringstream words(entry);
    double d = 0, m = 0, sec = 0;
    std::string hemisphere;
    words >> d >> m >> sec >> hemisphere;
    return (d + m / 60 + sec / 3600) * (hemisphere == "S" ? -1 : 1);
  };
  for (const int dy : {-12, 12}) {
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(std::string(kRun) + "<Press 300 240>" + Mouse("Move", 300, 240 + dy) +
                                      Mouse("Release", 300, 240 + dy) + kLimitsDialog + "<Cells c.txt><Esc>",
                                  {"--mouse"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Entries limits = ReadEntries(s.CellRows("c.txt"), false);
    const double north = degrees(limits.first), south = degrees(limits.second);
    if (dy < 0) {
      EXPECT_LT(north, 80) << limits.first;
      EXPECT_LT(south, -80) << limits.second;
    } else {
      EXPECT_GT(north, 80) << limits.first;
      EXPECT_GT(south, -80) << limits.second;
    }
    EXPECT_NEAR(north - south, 160, 0.1) << limits.first << " " << limits.second;
  }
}

// Esc while the button is held puts back the design of the press: the
// limits, the saved design and the map are those of a session that never
// dragged.
TEST(HandTurningSession, EscDuringADragPutsTheDesignBack) {
  const std::string save = "<Move 400 300><Shot a.png><Alt>MVD.CNF<Enter><Enter>" + std::string(kLimitsDialog) +
                           "<Cells c.txt><Esc>";
  Session plain, dragged;
  for (const Session* s : {&plain, &dragged}) CopyWorldMap(*s);
  ASSERT_EQ(plain.RunKeys(std::string(kRun) + save, {"--mouse"}).status, 0);
  const RunResult r = dragged.RunKeys(
      std::string(kRun) + "<Press 300 240><Move 340 260><Move 360 250><Esc><Release 360 250>" + save, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadEntries(dragged.CellRows("c.txt"), false).west, "180 00 00 W");
  EXPECT_TRUE(dragged.ReadFile("D.CNF") == plain.ReadFile("D.CNF")) << "the design changed";
  EXPECT_TRUE(dragged.ReadFile("a.png") == plain.ReadFile("a.png")) << "the map changed";
}

TEST(HandTurningSession, ASavedDesignReadsBackWithTheNewCentre) {
  Session s;
  CopyWorldMap(s);
  const RunResult r = s.RunKeys(OpenProjection(ProjectionKind::AzimuthalEquidistant) + kAcceptDialogs + kRun +
                                    "<Press 320 245><Move 380 200><Release 380 200><Alt>MVTURNED.CNF<Enter><Enter>" +
                                    kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs,
                                {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Entries shown = ReadEntries(s.CellRows("c.txt"), true);
  MapDesign saved;
  SetDefaults(saved);
  ASSERT_TRUE(ReadDesignText(s.ReadFile("TURNED.CNF"), saved).Ok());
  auto joined = [&saved](int first) {
    return saved.ParamText[size_t(first)] + " " + saved.ParamText[size_t(first + 1)] + " " +
           saved.ParamText[size_t(first + 2)] + " " + saved.ParamText[size_t(first + 3)];
  };
  EXPECT_EQ(joined(23), shown.first);
  EXPECT_EQ(joined(27), shown.second);
  EXPECT_NE(shown.first, "40 00 00 N");
  EXPECT_EQ(saved.CenterLatLabel, shown.first);
  EXPECT_EQ(saved.CenterLonLabel.substr(0, 9), shown.second.substr(0, 9));
}

// Dragged past the pole, a Mercator map keeps the last limits that passed
// its check; across, the limits still follow the pointer.
TEST(HandTurningSession, ADragStopsAtTheLastValidLimits) {
  auto limitsAfter = [](const std::string& moves) {
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(std::string(kRun) + "<Press 300 240>" + moves + kLimitsDialog + "<Cells c.txt><Esc>",
                                  {"--mouse"});
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadEntries(s.CellRows("c.txt"), false);
  };
  const Entries valid = limitsAfter("<Move 330 245><Release 330 245>");
  const Entries beyond = limitsAfter("<Move 330 245><Move 330 280><Release 330 280>");
  EXPECT_NE(valid.first, "80 00 00 N");
  EXPECT_EQ(beyond.first, valid.first);
  EXPECT_EQ(beyond.second, valid.second);
  EXPECT_EQ(beyond.west, valid.west);
  const Entries across = limitsAfter("<Move 330 245><Move 360 280><Release 360 280>");
  EXPECT_EQ(across.first, valid.first);
  EXPECT_NE(across.west, valid.west);
}

// With a menu open, or the time line held, a drag is no drag and Ctrl+Right
// no turn: the map and the design stay as they were.
TEST(HandTurningSession, NothingTurnsWhileAMenuOrTheTimeLineIsOpen) {
  const std::string drag = "<Press 300 240><Move 400 300><Release 400 300>";
  Session plain;
  CopyWorldMap(plain);
  ASSERT_EQ(plain.RunKeys(std::string(kRun) + "<Move 400 300><Shot a.png>" + kLimitsDialog + "<Cells c.txt><Esc>",
                          {"--mouse"}).status, 0);
  // A press with a menu open or on the bar closes it, and starts no drag.
  const std::string keys = "<Ctrl-Right><Ctrl-Up><Wheel 1>+";
  for (const std::string& around : {"<Alt>P" + drag, "<Alt>" + drag, "<Alt>P" + keys + "<Esc><Esc>",
                                     "<Alt>" + keys + "<Esc>", "T" + drag + keys + "T"}) {
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(std::string(kRun) + around + "<Move 400 300><Shot a.png>" + kLimitsDialog +
                                      "<Cells c.txt><Esc>",
                                  {"--mouse"});
    ASSERT_EQ(r.status, 0) << around << r.err;
    EXPECT_EQ(ReadEntries(s.CellRows("c.txt"), false).west, "180 00 00 W") << around;
    EXPECT_TRUE(s.ReadFile("a.png") == plain.ReadFile("a.png")) << around;
  }
  // Before any map there is nothing to turn.
  Session early;
  CopyWorldMap(early);
  ASSERT_EQ(early.RunKeys(OpenProjection(ProjectionKind::Orthographic) + kAcceptDialogs +
                              "<Ctrl-Right>+<Press 300 240><Move 400 300><Release 400 300>" + kLimitsDialog +
                              "<Cells c.txt>" + kAcceptDialogs,
                          {"--mouse"}).status, 0);
  EXPECT_EQ(ReadEntries(early.CellRows("c.txt"), true).second, "000 00 00 W");
}

// The keyboard turns by a grid spacing and zooms as the wheel does.
TEST(HandTurningSession, CtrlArrowsPlusAndMinusAndTheWheel) {
  const struct {
    const char* keys;
    const char* latitude;
    const char* longitude;
    const char* range;
  } cases[] = {
      {"<Ctrl-Right><Ctrl-Up>", "70 00 00 N", "045 00 00 E", "090 00 00"},
      {"<Ctrl-Left><Ctrl-Down><Ctrl-Down><Ctrl-Down>", "50 00 00 S", "045 00 00 W", "090 00 00"},
      {"<Ctrl-Up><Ctrl-Up>", "70 00 00 N", "000 00 00 W", "090 00 00"},  // 100 N is no centre
      {"+", "40 00 00 N", "000 00 00 W", "072 00 00"},
      {"++-", "40 00 00 N", "000 00 00 W", "072 00 00"},
      {"<Wheel 2><Wheel -1>", "40 00 00 N", "000 00 00 W", "072 00 00"},
      {"<Wheel -1>", "40 00 00 N", "000 00 00 W", "090 00 00"},  // the largest an orthographic map takes
  };
  for (const auto& c : cases) {
    Session s;
    CopyWorldMap(s);
    const RunResult r = s.RunKeys(OpenProjection(ProjectionKind::Orthographic) + kAcceptDialogs + kRun + c.keys +
                                      kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs,
                                  {"--mouse"});
    ASSERT_EQ(r.status, 0) << c.keys << r.err;
    const std::vector<std::string> rows = s.CellRows("c.txt");
    EXPECT_EQ(EntryOf(rows, "Central latitude of the map?"), c.latitude) << c.keys;
    EXPECT_EQ(EntryOf(rows, "Central longitude of the map?"), c.longitude) << c.keys;
    EXPECT_EQ(EntryOf(rows, "Range of map in degrees?").substr(0, 9), c.range) << c.keys;
  }
}

// Presses of the turning keys and notches of the wheel that wait behind one
// another draw one map of their whole turn: the screen is that of the
// presses drawn one by one, and the thousands waiting take no longer to
// play than one map (drawn for each, they would run for minutes here).
TEST(HandTurningSession, WaitingPressesDrawOneMapOfTheirWholeTurn) {
  std::string many;
  for (int i = 0; i < 3001; ++i) many += "<Ctrl-Right>";
  for (int i = 0; i < 1000; ++i) many += "+-";
  many += "<Wheel 1><Wheel 1><Wheel -1>";
  // 3001 steps of 45 degrees are one; the zooms in and out cancel but one.
  const std::string drawnEach = "<Ctrl-Right><Cells /dev/null><Wheel 1><Cells /dev/null>";
  const std::string start = OpenProjection(ProjectionKind::Orthographic) + kAcceptDialogs + kRun;
  Session waiting, shown;
  CopyWorldMap(waiting);
  CopyWorldMap(shown);
  RunResult r =
      waiting.RunKeys(start + many + "<Shot a.png>" + kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = shown.RunKeys(start + drawnEach + "<Shot a.png>" + kLimitsDialog + "<Cells c.txt>" + kAcceptDialogs, {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = waiting.CellRows("c.txt");
  EXPECT_EQ(EntryOf(rows, "Central longitude of the map?"), "045 00 00 E");
  EXPECT_EQ(EntryOf(rows, "Range of map in degrees?").substr(0, 9), "072 00 00");
  EXPECT_EQ(waiting.CellRows("c.txt"), shown.CellRows("c.txt"));
  const std::string picture = waiting.ReadFile("a.png");
  EXPECT_GT(picture.size(), 1000u);
  EXPECT_TRUE(picture == shown.ReadFile("a.png")) << "the screens differ";
}

// The release draws the map but writes none of the files a Run writes:
// the picture asked for is still written by the next Run.
TEST(HandTurningSession, TheReleaseWritesNoFile) {
  Session s;
  CopyWorldMap(s);
  const RunResult r = s.RunKeys(std::string(kRun) + "<Alt>ICTURNED.PIC<Enter><Enter>" +
                                    "<Press 300 240><Move 350 240><Release 350 240><Ctrl-Left><Quit>",
                                {"--mouse"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(std::filesystem::exists(s.Path("TURNED.PIC")));
  Session run;
  CopyWorldMap(run);
  ASSERT_EQ(run.RunKeys(std::string(kRun) + "<Alt>ICTURNED.PIC<Enter><Enter>" +
                            "<Press 300 240><Move 350 240><Release 350 240>" + kRun,
                        {"--mouse"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(run.Path("TURNED.PIC")));
}

}  // namespace
}  // namespace klux::testing
