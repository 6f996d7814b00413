// Drive letters mapped to host directories from the options.
#include "platform/dos/drive_map.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace klux {
namespace {

using testing::ScratchDir;

TEST(DriveMap, StartDirectoryIsDriveCUnlessMapped) {
  ScratchDir t;
  t.MakeDir("start");
  t.MakeDir("other");
  t.MakeDir("data");
  HostOptions none;
  // With no drive options, C maps to the start directory, letters match in either case, and
  // unmapped letters and non-letters do not exist.
  DriveMap plain(none, t.Path("start"));
  EXPECT_EQ(plain.Root('C'), t.Path("start"));
  EXPECT_EQ(plain.Root('c'), t.Path("start"));
  EXPECT_FALSE(plain.Exists('A'));
  EXPECT_FALSE(plain.Exists('D'));
  EXPECT_FALSE(plain.Exists('?'));

  HostOptions options;
  // A mapping for C overrides the start directory, and D's path is normalised, so "data/../data"
  // becomes data.
  options.drives = {{'C', t.Path("other")}, {'D', t.Path("data/../data")}};
  DriveMap mapped(options, t.Path("start"));
  EXPECT_EQ(mapped.Root('C'), t.Path("other"));
  EXPECT_EQ(mapped.Root('D'), t.Path("data"));
}

TEST(DriveMap, FindDrivesMarksMappedDrivesAndGivesTheHighest) {
  ScratchDir t;
  HostOptions options;
  options.drives = {{'A', t.Path("")}, {'F', t.Path("")}};
  std::array<bool, 26> present{};
  // A and F are mapped and C comes from the start directory; the result 6 is the number of the
  // highest letter, F, counting A as 1.
  EXPECT_EQ(FindDrives(DriveMap(options, t.Path("")), present), 6);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(present[i], i == 0 || i == 2 || i == 5) << char('A' + i);
  // A default DriveMap has no drives, so the result is 0.
  EXPECT_EQ(FindDrives(DriveMap(), present), 0);
}

TEST(DriveMap, ValidationRefusesMissingDirectories) {
  ScratchDir t;
  t.File("plain.txt", "x");
  struct Case {
    std::string directory;
    bool good;
  } cases[] = {
      {t.Path(""), true},
      {t.Path("missing"), false},
      {t.Path("plain.txt"), false},
      {"", false},
  };
  // A drive directory must exist and must be a directory; the failure message names the option as
  // "--drive D=".
  for (const auto& c : cases) {
    HostOptions options;
    options.drives = {{'D', c.directory}};
    const std::string message = ValidateDriveOptions(options);
    EXPECT_EQ(message.empty(), c.good) << c.directory << ": " << message;
    if (!c.good) {
      EXPECT_NE(message.find("--drive D="), std::string::npos) << message;
    }
  }
  EXPECT_EQ(ValidateDriveOptions(HostOptions{}), "");
}

}  // namespace
}  // namespace klux
