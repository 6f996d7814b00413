// Random users: long scripts of menu keys, typing and clicks must never crash
// the program or leave it hanging; it ends normally, through "Exit" or when
// the script runs out.
#include <gtest/gtest.h>

#include <random>

#include "session.h"

namespace klux::testing {
namespace {

std::string RandomScript(std::mt19937& rng, int steps) {
  static const char* const kKeys[] = {
      "<Alt>", "<Alt-P>", "<Alt-M>", "<Alt-I>", "<Alt-R>", "<Enter>", "<Enter>", "<Esc>", "<Tab>", "<S-Tab>",
      "<Up>",  "<Down>",  "<Left>",  "<Right>", "<Home>",  "<End>",   "<PgUp>",  "<PgDn>", "<Bksp>", "<Del>",
      "<Ins>", "<F1>",    "<Space>", "T",       "B",       "0",       "9",       "5",      "N",      "S",
      "E",     "W",       "q",       "<Char 251>"};
  std::string keys;
  for (int i = 0; i < steps; ++i) {
    const unsigned pick = rng() % 40;
    if (pick < std::size(kKeys)) {
      keys += kKeys[pick];
    } else {
      keys += "<Click " + std::to_string(rng() % 640) + " " + std::to_string(rng() % 480) + ">";
    }
  }
  return keys;
}

TEST(RandomSession, ProgramSurvivesRandomUse) {
  std::mt19937 rng(20261212);
  for (int run = 0; run < 12; ++run) {
    Session s;
    const std::string keys = RandomScript(rng, 150);
    RunResult r = s.Run({"--headless", "--mouse", run % 3 == 0 ? "CGA" : "VGA", "--keys", keys}, 120);
    EXPECT_EQ(r.status, 0) << "run " << run << "\nkeys: " << keys << "\nstderr: " << r.err;
  }
}

}  // namespace
}  // namespace klux::testing
