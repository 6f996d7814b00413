// The machine's answers from the environment, and host errors as DOS error numbers.
#include "platform/dos/dos_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"

namespace klux {
namespace {

TEST(DosSettings, VersionTexts) {
  struct Case {
    const char* text;
    std::optional<DosVersion> version;
  } cases[] = {
      {"6.22", DosVersion{6, 22}}, {"2.10", DosVersion{2, 10}}, {"3.3", DosVersion{3, 30}},
      {"3.1", DosVersion{3, 10}},  {" 5.0 ", DosVersion{5, 0}}, {"4", DosVersion{4, 0}},
      {"", std::nullopt},          {"3.", std::nullopt},        {".5", std::nullopt},
      {"3.100", std::nullopt},     {"-3.1", std::nullopt},      {"3 .1", std::nullopt},
      {"x.y", std::nullopt},       {"999.1", std::nullopt},     {"3.1.1", std::nullopt},
  };
  // Accepted: a major number with an optional one- or two-digit minor and surrounding spaces; one
  // minor digit counts as tenths, so "3.3" gives minor 30. Rejected: an empty part, three minor
  // digits, a sign, inner spaces, letters, a second dot and a major of 999.
  for (const auto& c : cases) EXPECT_EQ(ParseDosVersion(c.text), c.version) << c.text;
}

TEST(DosSettings, DisplayTexts) {
  struct Case {
    const char* text;
    std::optional<DisplayCodes> codes;
  } cases[] = {
      {"5,5,0,0,256", DisplayCodes{5, 5, 0, 0, 256}},
      {"3,3,0,0,64", DisplayCodes{3, 3, 0, 0, 64}},
      {"128,1,0,0", DisplayCodes{128, 1, 0, 0, 256}},
      {" 5 , 5 , 128 , 1 , 256 ", DisplayCodes{5, 5, 128, 1, 256}},
      {"5,5,0", std::nullopt},
      {"5,5,0,0,256,1", std::nullopt},
      {"5,5,,0", std::nullopt},
      {"256,5,0,0", std::nullopt},
      {"a,b,c,d", std::nullopt},
      {"", std::nullopt},
      {"5,5,0,0,99999999999", std::nullopt},
  };
  // Four or five comma-separated numbers with spaces allowed; with four, the fifth defaults to
  // 256. Fewer or more fields, an empty field, letters, 256 in the first field and a fifth value
  // too large to fit are rejected.
  for (const auto& c : cases) EXPECT_EQ(ParseDisplayCodes(c.text), c.codes) << c.text;
}

TEST(DosSettings, HerculesDriverTexts) {
  // Only "0" and "1" are understood; anything else, the empty text included, gives no value.
  EXPECT_EQ(ParseHerculesDriver("0"), false);
  EXPECT_EQ(ParseHerculesDriver("1"), true);
  EXPECT_EQ(ParseHerculesDriver("yes"), std::nullopt);
  EXPECT_EQ(ParseHerculesDriver(""), std::nullopt);
}

// Sets the variables for one test and restores them afterwards.
class DosEnvironment : public ::testing::Test {
 protected:
  // Each variable's old value, or its absence, is saved and the variable unset, so tests start
  // from the defaults whatever the runner's environment holds.
  void SetUp() override {
    for (const char* name : {kDosVersionVariable, kDisplayVariable, kHerculesDriverVariable}) {
      const char* old = getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      unsetenv(name);
    }
  }
  // Restores every saved value and unsets those that were absent, so one test's setenv does not
  // reach the next.
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
  }
  // Variable names with their saved values; std::nullopt marks a variable that was not set.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(DosEnvironment, DefaultsAreDos622VgaWithHerculesDriver) {
  DosSettings s = ReadDosSettings();
  EXPECT_EQ(s.version, (DosVersion{6, 22}));
  EXPECT_EQ(s.display, (DisplayCodes{5, 5, 0, 0, 256}));
  EXPECT_TRUE(s.herculesDriver);
}

TEST_F(DosEnvironment, VariablesOverrideTheAnswers) {
  setenv(kDosVersionVariable, "2.10", 1);
  setenv(kDisplayVariable, "3,3,0,0,64", 1);
  setenv(kHerculesDriverVariable, "0", 1);
  DosSettings s = ReadDosSettings();
  EXPECT_EQ(s.version, (DosVersion{2, 10}));
  EXPECT_EQ(s.display, (DisplayCodes{3, 3, 0, 0, 64}));
  EXPECT_FALSE(s.herculesDriver);
}

TEST_F(DosEnvironment, BadValuesLeaveTheDefaults) {
  setenv(kDosVersionVariable, "six", 1);
  setenv(kDisplayVariable, "5,5", 1);
  setenv(kHerculesDriverVariable, "maybe", 1);
  // Each unreadable value falls back to its own default, independently of the others.
  DosSettings s = ReadDosSettings();
  EXPECT_EQ(s.version, (DosVersion{6, 22}));
  EXPECT_EQ(s.display, (DisplayCodes{5, 5, 0, 0, 256}));
  EXPECT_TRUE(s.herculesDriver);
}

// ENOENT gives 53 for a file but 76 when missingIsPath is set, and ENOTDIR also gives 76; both
// space errors give 61, both descriptor-limit errors 67, and errno 0 gives 0.
TEST(DosErrors, HostFailuresMapToErrorNumbers) {
  struct Case {
    int hostErrno;
    bool missingIsPath;
    int number;
  } cases[] = {
      {0, false, 0},        {ENOENT, false, 53}, {ENOENT, true, 76}, {ENOTDIR, false, 76},
      {EACCES, false, 70},  {EPERM, false, 70},  {EROFS, false, 70}, {ENOSPC, false, 61},
      {EDQUOT, false, 61},  {EMFILE, false, 67}, {ENFILE, false, 67}, {EIO, false, 57},
      {EISDIR, false, 75},  {ELOOP, false, 75},  {ENAMETOOLONG, false, 64}, {ENXIO, false, 68},
  };
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.hostErrno, c.missingIsPath), c.number) << c.hostErrno;
}

TEST(DosErrors, Messages) {
  EXPECT_STREQ(DosErrorText(61), "Disk full");
  EXPECT_STREQ(DosErrorText(75), "Path/File access error");
  EXPECT_STREQ(DosErrorText(62), "Input past end of file");
  // A number without a message gives an empty string rather than null.
  EXPECT_STREQ(DosErrorText(1), "");
}

}  // namespace
}  // namespace klux

namespace klux {
namespace {

// Reuses the DosEnvironment save and restore around each test.
class DosSettingsCheck : public DosEnvironment {};

TEST_F(DosSettingsCheck, NamesTheFirstVariableThatCannotBeRead) {
  // With none of the variables set, no problem is reported.
  EXPECT_EQ(DosSettingsProblem(), "");
  struct Case {
    const char* name;
    const char* value;
    bool bad;
  } cases[] = {
      {kDisplayVariable, "x", true},         {kDisplayVariable, "3,3,0,0,-5", true},
      {kDisplayVariable, "5,5", true},       {kDisplayVariable, "3,3,0,0,64", false},
      {kDisplayVariable, "", false},         {kDosVersionVariable, "abc", true},
      {kDosVersionVariable, "6.22", false},  {kDosVersionVariable, "3.1.2", true},
      {kHerculesDriverVariable, "yes", true}, {kHerculesDriverVariable, "0", false},
  };
  // Each case sets one variable and unsets it afterwards, so only that value is judged; an empty
  // display value is not a problem.
  for (const Case& c : cases) {
    setenv(c.name, c.value, 1);
    const std::string problem = DosSettingsProblem();
    if (c.bad) {
      // A problem starts with NAME=VALUE followed by "cannot be used: expected ", and fits on one
      // line.
      EXPECT_EQ(problem.rfind(std::string(c.name) + "=" + c.value + " cannot be used: expected ", 0), 0u) << problem;
      EXPECT_EQ(problem.find('\n'), std::string::npos);
    } else {
      EXPECT_EQ(problem, "") << c.name << "=" << c.value;
    }
    unsetenv(c.name);
  }
}

}  // namespace
}  // namespace klux
