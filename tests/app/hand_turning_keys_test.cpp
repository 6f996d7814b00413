// The keys that turn a drawn map, pressed faster than the map is drawn: the
// presses waiting behind one add up, each turning the design as it would
// alone, and the map is drawn once for them all.
#include <gtest/gtest.h>

#include "app/hand_turning.h"
#include "app/main_menu.h"
#include "app/run_map.h"
#include "graticule/design_turn.h"
#include "platform/keys.h"
#include "support/started_program.h"

namespace klux {
namespace {

using testing::StartedProgram;

std::string Repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key;
  return keys;
}

// The graticule drawn by Run: the scratch drive has no world map.
void DrawnMap(StartedProgram& s) {
  DefineMenus(s.p);
  s.p.Design.InputFiles[1].Name.clear();
  RunMap(s.p);
}

// The design a press of each key in turn leaves, from `design`.
MapDesign Pressed(MapDesign design, const std::vector<int>& keys) {
  for (int k : keys) {
    if (k == key::CtrlRight) StepDesign(design, 1, 0);
    if (k == key::CtrlUp) StepDesign(design, 0, 1);
    if (k == '+') ZoomDesign(design, 1);
  }
  return design;
}

std::vector<int> Then(std::vector<int> keys, int key, int times) {
  keys.insert(keys.end(), size_t(times), key);
  return keys;
}

// The waiting presses are taken by the first one's turn, up to the first
// other event: what follows is the menu bar's again.
TEST(HandTurningKeys, WaitingPressesAddUpToOneTurn) {
  const struct {
    std::string waiting;
    std::vector<int> turns;  // the first press and those taken after it
  } cases[] = {
      {"x", {key::CtrlRight}},
      {"<Ctrl-Right><Ctrl-Up>+x", {key::CtrlRight, key::CtrlRight, key::CtrlUp, '+'}},
      // Up to 100 N there is no room: those presses turn nothing and are taken all the same.
      {Repeated("<Ctrl-Up>", 20) + "x", Then({key::CtrlRight}, key::CtrlUp, 20)},
      {Repeated("<Ctrl-Right>", 2999) + "x", std::vector<int>(3000, key::CtrlRight)},
  };
  for (const auto& c : cases) {
    StartedProgram s(c.waiting);
    DrawnMap(s);
    const MapDesign before = s.p.Design;
    HandTurning turning(s.p);
    ASSERT_TRUE(turning.Key(key::CtrlRight));
    const MapDesign expected = Pressed(before, c.turns);
    EXPECT_EQ(s.p.Design.West, expected.West) << c.waiting.substr(0, 40);
    EXPECT_EQ(s.p.Design.North, expected.North) << c.waiting.substr(0, 40);
    EXPECT_EQ(s.p.Design.RangeSec, expected.RangeSec) << c.waiting.substr(0, 40);
    EXPECT_EQ(s.p.Kit->NextEvent().key, 'x') << c.waiting.substr(0, 40);
  }
}

// An action of the script (a cell dump) stops the taking, as a user who
// looks before pressing again; so does a key of another meaning.
TEST(HandTurningKeys, OtherStepsStopTheTaking) {
  StartedProgram s("<Ctrl-Right><Cells 1><Ctrl-Right>a<Ctrl-Right>");
  DrawnMap(s);
  const MapDesign before = s.p.Design;
  HandTurning turning(s.p);
  ASSERT_TRUE(turning.Key(key::CtrlRight));
  EXPECT_EQ(s.p.Design.West, Pressed(before, {key::CtrlRight, key::CtrlRight}).West);
  EXPECT_EQ(s.p.Kit->NextEvent().key, key::CtrlRight);
  EXPECT_FALSE(s.Dump(1).empty());
  ASSERT_TRUE(turning.Key(key::CtrlRight));
  EXPECT_EQ(s.p.Kit->NextEvent().key, 'a');
  EXPECT_FALSE(turning.Key('a'));
}

}  // namespace
}  // namespace klux
