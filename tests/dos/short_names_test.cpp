#include "platform/dos/short_names.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace klux {
namespace {

TEST(ShortNames, WhichHostNamesAreShortNames) {
  struct Case {
    const char* name;
    bool isShort;
  } cases[] = {
      {"COAST.MAP", true},    {"coast.map", true},      {"README", true},      {"KLUX4.MAP", true},
      {"A", true},            {"12345678.123", true},   {"$_~!.#@%", true},    {"123456789", false},
      {"NAME.TEXT", false},   {"NAME.", false},         {".profile", false},   {"A.B.C", false},
      {"with space", false},  {"PLUS+.TXT", false},     {"caf\xc3\xa9", false}, {"", false},
      {"BRACE{}.TXT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsShortName(c.name), c.isShort) << c.name;
}

TEST(ShortNames, NormalizeCutsAndRefusesLikeDos) {
  struct Case {
    const char* name;
    const char* normalized;
  } cases[] = {
      {"coast.map", "COAST.MAP"},
      {"WORLDMAP1.PIC", "WORLDMAP.PIC"},
      {"WORLD.PICT", "WORLD.PIC"},
      {"NOEXT", "NOEXT"},
      {"TRAIL.", "TRAIL"},
      {"A.B.C", ""},
      {".HIDDEN", ""},
      {"*.MAP", ""},
      {"MAP?.DAT", ""},
      {"A+B", ""},
      {"A B", ""},
      {"A|B", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeDosName(c.name), c.normalized) << c.name;
  EXPECT_EQ(NormalizeDosName(std::string_view("A\0B", 3)), "");
}

TEST(ShortNames, AliasesForLongAndTwinNames) {
  std::vector<std::string> host = {"Long File Name.txt", "longfilename.data", "coast.map", "COAST.MAP",
                                   ".git",               "README",            "x.tar.gz",  "caf\xc3\xa9.txt",
                                   "LongName2.txt",      "LongName1.txt",     "LONGNA~1.TXT"};
  std::vector<std::string> dos = AssignDosNames(host);
  ASSERT_EQ(dos.size(), host.size());
  std::map<std::string, std::string> byHost;
  for (size_t i = 0; i < host.size(); ++i) byHost[host[i]] = dos[i];
  // A real short name keeps its name; long names are numbered around it.
  EXPECT_EQ(byHost["LONGNA~1.TXT"], "LONGNA~1.TXT");
  EXPECT_EQ(byHost["Long File Name.txt"], "LONGFI~1.TXT");
  EXPECT_EQ(byHost["LongName1.txt"], "LONGNA~2.TXT");
  EXPECT_EQ(byHost["LongName2.txt"], "LONGNA~3.TXT");
  EXPECT_EQ(byHost["longfilename.data"], "LONGFI~1.DAT");
  // Of two names that differ in case only, the first in host order keeps it.
  EXPECT_EQ(byHost["COAST.MAP"], "COAST.MAP");
  EXPECT_EQ(byHost["coast.map"], "COAST~1.MAP");
  EXPECT_EQ(byHost["README"], "README");
  EXPECT_EQ(byHost["x.tar.gz"], "XTAR~1.GZ");
  EXPECT_EQ(byHost["caf\xc3\xa9.txt"], "CAF__~1.TXT");
  EXPECT_EQ(byHost[".git"], "");
  for (const auto& name : dos)
    if (!name.empty()) {
      EXPECT_TRUE(IsShortName(name)) << name;
    }
}

TEST(ShortNames, AliasesDoNotDependOnListingOrder) {
  std::vector<std::string> host = {"alpha beta.txt", "alpha gamma.txt", "alphabet.txt", "Alpha Delta.TXT"};
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> a = AssignDosNames(host), b = AssignDosNames(reversed);
  for (size_t i = 0; i < host.size(); ++i) EXPECT_EQ(a[i], b[host.size() - 1 - i]) << host[i];
}

TEST(ShortNames, ManyAliasesStayEightCharacters) {
  std::vector<std::string> host;
  for (int i = 0; i < 120; ++i) host.push_back("verylongname" + std::to_string(i) + ".txt");
  std::vector<std::string> dos = AssignDosNames(host);
  std::set<std::string> unique(dos.begin(), dos.end());
  EXPECT_EQ(unique.size(), host.size());
  for (const auto& name : dos) EXPECT_TRUE(IsShortName(name)) << name;
  EXPECT_TRUE(unique.count("VERY~100.TXT"));
}

TEST(ShortNames, DosPatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"WORLD.CNF", "*.*", true},   {"README", "*.*", true},      {".", "*.*", true},
      {"..", "*.*", true},          {"WORLD.CNF", "*.CNF", true}, {"WORLD.MAP", "*.CNF", false},
      {"..", "*.CNF", false},       {"MAP1.DAT", "MAP?.DAT", true}, {"MAP.DAT", "MAP?.DAT", true},
      {"MAP12.DAT", "MAP?.DAT", false}, {"README", "*", true},    {"COAST.MAP", "*", false},
      {"COAST.MAP", "CO*.M*", true}, {"COAST.MAP", "COAST.MAP", true}, {"COAST.MA", "COAST.MAP", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace klux
