// Directory listings as DOS shows them: names and aliases, attributes, sizes, dates, failures.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <map>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_system.h"
#include "platform/dos/short_names.h"
#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

// Keeps only the names, in listing order, so whole listings compare as vectors.
std::vector<std::string> Names(const std::vector<DosDirEntry>& entries) {
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  return names;
}

class DosListing : public ::testing::Test {
 protected:
  void SetUp() override {
    t.File("c/coast.map", "0123456789");
    t.File("c/README");
    t.File("c/Maps/World.cnf");
    t.File("c/Maps/other.CNF");
    t.File("c/Maps/Long File Name.txt");
    t.File("c/Maps/Long File Name Two.txt");
    t.File("c/Maps/.hidden");
    t.MakeDir("c/Maps/sub");
    t.File("outside/secret.txt");
    t.Link("c/inlink", "Maps");
    t.Link("c/outlink", "../outside");
    t.Link("c/escape.txt", "../outside/secret.txt");
    t.Link("c/dangle.txt", "nothing.txt");
  }
  DosSystem Make() { return DosSystem(HostOptions{}, t.Path("c"), DosSettings{}); }
  // Runs FindFiles, checks its return value against the expected error number and returns whatever
  // entries it collected.
  std::vector<DosDirEntry> Find(DosSystem& dos, const char* spec, uint8_t attributes, int expectError = 0) {
    std::vector<DosDirEntry> entries;
    EXPECT_EQ(dos.FindFiles(spec, attributes, entries), expectError) << spec;
    return entries;
  }
  ScratchDir t;
};

TEST_F(DosListing, WhatIsListed) {
  DosSystem dos = Make();
  using V = std::vector<std::string>;
  // The two long names in the order of their aliases.
  std::string longOne = AliasStem("Long File Name.txt") + "~1.TXT",
              longTwo = AliasStem("Long File Name Two.txt") + "~1.TXT";
  // Listings come back sorted by name, so the two expected aliases are put in string order; both
  // end in ~1 because their stems differ.
  if (longTwo < longOne) std::swap(longOne, longTwo);
  struct Case {
    const char* spec;
    uint8_t attributes;
    V names;
  } cases[] = {
      {"C:\\*.*", dos_attr::Directory, V{"COAST.MAP", "INLINK", "MAPS", "README"}},
      {"C:\\*.*", 0, V{"COAST.MAP", "README"}},
      {"C:\\", dos_attr::Directory, V{"COAST.MAP", "INLINK", "MAPS", "README"}},
      {"C:\\MAPS\\*.*", dos_attr::Directory, V{".", "..", longOne, longTwo, "OTHER.CNF", "SUB", "WORLD.CNF"}},
      {"c:/maps/*.cnf", 0, V{"OTHER.CNF", "WORLD.CNF"}},
      {"C:\\MAPS\\*.CNF", dos_attr::Directory, V{"OTHER.CNF", "WORLD.CNF"}},
      {"C:\\MAPS\\L*.*", 0, V{longOne, longTwo}},
      {"C:\\MAPS\\SUB\\*.*", dos_attr::Directory, V{".", ".."}},
      {"C:\\MAPS\\SUB\\*.*", 0, V{}},
      {"C:\\INLINK\\W*.*", 0, V{"WORLD.CNF"}},
  };
  // The Directory attribute adds directories to the plain files; with 0, only files are listed.
  // INLINK points inside the drive and is listed, while OUTLINK, ESCAPE.TXT and DANGLE.TXT are
  // not, and neither is .hidden. A bare "C:\" lists like "*.*", lower case and forward slashes are
  // accepted, and a subdirectory shows "." and ".." only when directories are asked for.
  for (const auto& c : cases) EXPECT_EQ(Names(Find(dos, c.spec, c.attributes)), c.names) << c.spec;
}

TEST_F(DosListing, EntriesCarryAttributesSizesAndHostPaths) {
  DosSystem dos = Make();
  auto entries = Find(dos, "C:\\MAPS\\*.*", dos_attr::Directory);
  // Seven entries: ".", "..", the two aliases, OTHER.CNF, SUB and WORLD.CNF.
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_TRUE(entries[0].IsDirectory());
  // "." carries the host path of the listed directory itself and ".." that of its parent.
  EXPECT_EQ(entries[0].hostPath, t.Path("c/Maps"));
  EXPECT_EQ(entries[1].hostPath, t.Path("c"));
  auto root = Find(dos, "C:\\*.*", dos_attr::Directory);
  ASSERT_EQ(root.size(), 4u);
  // Root entries sort as COAST.MAP, INLINK, MAPS, README; the plain file has only the Archive
  // attribute, and its size is the ten bytes written in SetUp.
  EXPECT_EQ(root[0].attributes, dos_attr::Archive);
  EXPECT_EQ(root[0].size, 10u);
  EXPECT_EQ(root[1].attributes, dos_attr::Directory);
  EXPECT_EQ(root[1].hostPath, t.Path("c/Maps"));  // the link counts as its directory
}

TEST_F(DosListing, AliasesStayTheSameAcrossCallsAndOpenTheirFiles) {
  DosSystem dos = Make();
  // Listing twice on one system and once on a fresh one must give the same aliases, whether or not
  // the folder was listed before.
  const auto first = Names(Find(dos, "C:\\MAPS\\*.*", 0));
  EXPECT_EQ(Names(Find(dos, "C:\\MAPS\\*.*", 0)), first);
  DosSystem again = Make();
  EXPECT_EQ(Names(Find(again, "C:\\MAPS\\*.*", 0)), first);
  // Each ~1 alias opens the long-named file it was given to.
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + AliasStem("Long File Name Two.txt") + "~1.TXT").hostPath,
            t.Path("c/Maps/Long File Name Two.txt"));
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + AliasStem("Long File Name.txt") + "~1.TXT").hostPath,
            t.Path("c/Maps/Long File Name.txt"));
}

// Of two names whose aliases would be alike, the one that came into the
// folder first keeps ~1 when the other comes, though it sorts after it.
TEST_F(DosListing, TheFileThatCameFirstKeepsItsAliasWhenAnotherOfTheSameStemComes) {
  std::map<std::string, std::string> byStem;
  std::string older, newer;
  // Tries verylongname0.txt, verylongname1.txt and so on until two names share an alias stem;
  // older is the one that sorts later, so the test shows the alias follows arrival order rather
  // than sort order.
  for (int i = 0; older.empty(); ++i) {
    const std::string name = "verylongname" + std::to_string(i) + ".txt";
    auto [it, fresh] = byStem.emplace(AliasStem(name), name);
    if (!fresh) {
      older = std::max(it->second, name);
      newer = std::min(it->second, name);
    }
  }
  const std::string stem = AliasStem(older);
  t.File("c/Maps/" + older, "older");
  // The system is built while only the older file exists, so at first it sees one name for the
  // stem.
  DosSystem dos = Make();
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + stem + "~1.TXT").hostPath, t.Path("c/Maps/" + older));
  // File times tick in steps of a few milliseconds: the newcomer comes later.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  t.File("c/Maps/" + newer, "newer");
  // After the newcomer arrives, on the same system without a rebuild, ~1 still means the older
  // file and ~2 means the newcomer.
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + stem + "~1.TXT").hostPath, t.Path("c/Maps/" + older));
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + stem + "~2.TXT").hostPath, t.Path("c/Maps/" + newer));
  // Written again, the first file is still the one that came first.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Rewriting moves the older file's modification time past the newcomer's, yet ~1 stays with it.
  t.File("c/Maps/" + older, "older, written again");
  EXPECT_EQ(dos.ResolvePath("C:\\MAPS\\" + stem + "~1.TXT").hostPath, t.Path("c/Maps/" + older));
}

TEST_F(DosListing, DatesAreLocalTimeWithEvenSeconds) {
  struct tm when {};
  when.tm_year = 2001 - 1900;
  // tm_mon counts from 0, so 1 is February and the listing reports month 2.
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 7;
  // -1 lets mktime decide whether daylight saving applies, so the stamp is the given local
  // wall-clock time.
  when.tm_isdst = -1;
  const time_t stamp = mktime(&when);
  // Access and modification times are both set to the stamp.
  struct timeval times[2] = {{stamp, 0}, {stamp, 0}};
  ASSERT_EQ(utimes(t.Path("c/README").c_str(), times), 0);
  DosSystem dos = Make();
  auto entries = Find(dos, "C:\\README", 0);
  ASSERT_EQ(entries.size(), 1u);
  const DosDirEntry& e = entries[0];
  EXPECT_EQ(e.year, 2001);
  EXPECT_EQ(e.month, 2);
  EXPECT_EQ(e.day, 3);
  EXPECT_EQ(e.hour, 4);
  EXPECT_EQ(e.minute, 5);
  // Seconds are kept in two-second steps, so 7 seconds is listed as 6.
  EXPECT_EQ(e.second, 6);
}

TEST_F(DosListing, Failures) {
  DosSystem dos = Make();
  // The result is 76 for a missing directory, a file used as one, a link leading out of the drive
  // and a step above the root; 68 for an unmapped drive; 64 for a forbidden character.
  Find(dos, "C:\\NOPE\\*.*", dos_attr::Directory, 76);
  Find(dos, "C:\\COAST.MAP\\*.*", dos_attr::Directory, 76);
  Find(dos, "C:\\OUTLINK\\*.*", dos_attr::Directory, 76);
  Find(dos, "C:\\..\\*.*", dos_attr::Directory, 76);
  Find(dos, "Q:\\*.*", dos_attr::Directory, 68);
  Find(dos, "C:\\MAPS\\A+B.*", dos_attr::Directory, 64);
  // A pattern with no match gives an empty list with error 0, not a failure.
  EXPECT_TRUE(Find(dos, "C:\\NOMATCH.XYZ", 0).empty());
}

}  // namespace
}  // namespace klux
