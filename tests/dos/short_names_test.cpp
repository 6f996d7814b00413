// 8.3 names and aliases: which host names fit, how aliases are made and that they stay put.
#include "platform/dos/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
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
                                   "LongName2.txt",      "LongName1.txt"};
  std::vector<std::string> dos = AssignDosNames(host);
  ASSERT_EQ(dos.size(), host.size());
  std::map<std::string, std::string> byHost;
  for (size_t i = 0; i < host.size(); ++i) byHost[host[i]] = dos[i];
  // A long name's alias is two of its letters, the hash of the whole name,
  // "~1" and three letters of its extension.
  struct Case {
    const char* hostName;
    const char* letters;
    const char* ext;
  } cases[] = {
      {"Long File Name.txt", "LO", ".TXT"}, {"longfilename.data", "LO", ".DAT"}, {"LongName1.txt", "LO", ".TXT"},
      {"LongName2.txt", "LO", ".TXT"},      {"x.tar.gz", "XT", ".GZ"},           {"caf\xc3\xa9.txt", "CA", ".TXT"},
      {"coast.map", "CO", ".MAP"},  // the second of two names alike but for case
  };
  for (const auto& c : cases) {
    const std::string stem = AliasStem(c.hostName);
    EXPECT_EQ(stem.substr(0, 2), c.letters) << c.hostName;
    EXPECT_EQ(byHost[c.hostName], stem + "~1" + c.ext) << c.hostName;
  }
  // Names that differ only in later letters have different aliases.
  EXPECT_NE(byHost["LongName1.txt"], byHost["LongName2.txt"]);
  EXPECT_EQ(byHost["COAST.MAP"], "COAST.MAP");
  EXPECT_EQ(byHost["README"], "README");
  EXPECT_EQ(byHost[".git"], "");
  for (const auto& name : dos)
    if (!name.empty()) {
      EXPECT_TRUE(IsShortName(name)) << name;
    }
}

// A design that names NA....~1.SHP keeps drawing that file whatever else is
// copied into or deleted from its directory.
TEST(ShortNames, AliasesDoNotChangeWhenOtherFilesComeOrGo) {
  const std::vector<std::string> before = {"naturalearth_countries.shp", "route.geojson", "europe.gpkg"};
  const std::vector<std::string> was = AssignDosNames(before);
  std::vector<std::string> after = before;
  for (const char* added : {"naturalearth_cities.shp", "Naturalearth_countries.shp", "NATURA~1.SHP", "aaa long.shp",
                            "route.geojsonl", "europe2.gpkg"})
    after.push_back(added);
  const std::vector<std::string> now = AssignDosNames(after);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(now[i], was[i]) << before[i];
  const std::vector<std::string> alone = AssignDosNames({before[0]});
  EXPECT_EQ(alone[0], was[0]);
}

TEST(ShortNames, AliasesDoNotDependOnListingOrder) {
  std::vector<std::string> host = {"alpha beta.txt", "alpha gamma.txt", "alphabet.txt", "Alpha Delta.TXT"};
  std::vector<std::string> reversed(host.rbegin(), host.rend());
  std::vector<std::string> a = AssignDosNames(host), b = AssignDosNames(reversed);
  for (size_t i = 0; i < host.size(); ++i) EXPECT_EQ(a[i], b[host.size() - 1 - i]) << host[i];
}

// Names whose hashes meet are numbered in host byte order, and the number
// never makes an alias longer than eight characters; a real 8.3 name of the
// same spelling keeps its name.
TEST(ShortNames, AliasesOfTheSameStemAreNumbered) {
  // Names that all begin "VE": their stems differ only in the hash digits.
  std::vector<std::vector<std::string>> byHash(0x10000);
  std::vector<std::string> alike;
  for (int i = 0; alike.empty(); ++i) {
    std::string name = "verylongname" + std::to_string(i) + ".txt";
    std::vector<std::string>& group = byHash[size_t(std::stoul(AliasStem(name).substr(2), nullptr, 16))];
    group.push_back(name);
    if (group.size() == 11) alike = group;
  }
  std::sort(alike.begin(), alike.end());
  std::vector<std::string> host = alike;
  host.push_back(AliasStem(alike[0]) + "~1.TXT");
  std::vector<std::string> dos = AssignDosNames(host);
  std::set<std::string> unique(dos.begin(), dos.end());
  EXPECT_EQ(unique.size(), host.size());
  for (const auto& name : dos) EXPECT_TRUE(IsShortName(name)) << name;
  const std::string stem = AliasStem(alike[0]);
  EXPECT_EQ(dos.back(), stem + "~1.TXT");
  EXPECT_EQ(dos[0], stem + "~2.TXT");  // names of one number count up in host order
  EXPECT_EQ(dos[7], stem + "~9.TXT");
  EXPECT_EQ(dos[8], stem.substr(0, 5) + "~10.TXT");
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
