// 8.3 names and aliases: which host names fit, how aliases are made and that they stay put.
#include "platform/dos/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/ascii.h"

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
  // A long name's alias is its first letter, the hash of its name without
  // the extension, "~1" and three letters of its extension.
  struct Case {
    const char* hostName;
    const char* letters;
    const char* ext;
  } cases[] = {
      {"Long File Name.txt", "L", ".TXT"}, {"longfilename.data", "L", ".DAT"}, {"LongName1.txt", "L", ".TXT"},
      {"LongName2.txt", "L", ".TXT"},      {"x.tar.gz", "X", ".GZ"},           {"caf\xc3\xa9.txt", "C", ".TXT"},
      {"coast.map", "C", ".MAP"},  // the second of two names alike but for case
  };
  for (const auto& c : cases) {
    const std::string stem = AliasStem(c.hostName);
    EXPECT_EQ(stem.substr(0, 1), c.letters) << c.hostName;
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
// Designs stored by every build name their files by these aliases: a change
// of the hash or the alphabet would lose each of those files. Literal
// strings, not recomputed, so that such a change fails here.
TEST(ShortNames, AliasesStayAsStoredDesignsNameThem) {
  const struct {
    const char* host;
    const char* alias;
  } pinned[] = {
      {"naturalearth_countries.shp", "N3545S~1.SHP"},
      {"naturalearth_countries.dbf", "N3545S~1.DBF"},
      {"naturalearth_countries.geojson", "N3545S~1.GEO"},
      {"route.geojson", "R3W44R~1.GEO"},
      {"two.gpkg", "TPGH0G~1.GPK"},
      {"Long lines.geojson", "L5S3YY~1.GEO"},
      {"gpkg_roads.geojson", "G69705~1.GEO"},
      {"a.json", "AP4C60~1.JSO"},
      {"x.tar.gz", "XDXFX2~1.GZ"},
      {"caf\xc3\xa9.txt", "CMS3XK~1.TXT"},
      {"12345678901.MAP", "1B5RT2~1.MAP"},
  };
  for (const auto& p : pinned) EXPECT_EQ(AssignDosNames({p.host})[0], p.alias) << p.host;
}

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

// Two different names whose stems (letter and hash) meet, found by trying.
std::vector<std::string> TwoNamesOfOneStem() {
  std::map<std::string, std::string> byStem;
  for (int i = 0;; ++i) {
    std::string name = "verylongname" + std::to_string(i) + ".txt";
    auto [it, fresh] = byStem.emplace(AliasStem(name), name);
    if (!fresh) return {std::min(it->second, name), std::max(it->second, name)};
  }
}

// Names of one stem and extension (here one name with extensions that all
// begin "txt") are numbered in host byte order when nothing says which came
// first; the number never makes an alias longer than eight characters, and
// a real 8.3 name of the same spelling keeps its name.
TEST(ShortNames, AliasesOfTheSameStemAreNumbered) {
  std::vector<std::string> alike;
  for (int i = 1; i <= 11; ++i) alike.push_back("verylongname.txt" + std::to_string(i));
  std::sort(alike.begin(), alike.end());
  std::vector<std::string> host = alike;
  const std::string stem = AliasStem(alike[0]);
  host.push_back(stem + "~1.TXT");
  std::vector<std::string> dos = AssignDosNames(host);
  std::set<std::string> unique(dos.begin(), dos.end());
  EXPECT_EQ(unique.size(), host.size());
  for (const auto& name : dos) EXPECT_TRUE(IsShortName(name)) << name;
  EXPECT_EQ(dos.back(), stem + "~1.TXT");
  EXPECT_EQ(dos[0], stem + "~2.TXT");
  EXPECT_EQ(dos[7], stem + "~9.TXT");
  EXPECT_EQ(dos[8], stem.substr(0, 5) + "~10.TXT");
}

// The alias is one letter of the name and five base-32 characters of a hash
// of the name without its extension: the parts of one shapefile share it,
// differ only in their extension and so sort together, and 900 names of one
// pattern (where four hexadecimal digits gave six shared aliases) give 900.
TEST(ShortNames, OneShapefileOneAliasAndNoSharedOnesAmongSimilarNames) {
  const std::vector<std::string> parts = {"naturalearth_countries.shp", "naturalearth_countries.shx",
                                          "naturalearth_countries.dbf", "naturalearth_countries.prj",
                                          "naturalearth_countries.cpg"};
  const std::vector<std::string> dos = AssignDosNames(parts);
  const std::string stem = AliasStem(parts[0]);
  ASSERT_EQ(stem.size(), 6u);
  EXPECT_EQ(stem[0], 'N');
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(dos[i], stem + "~1." + AsciiUpper(parts[i].substr(parts[i].size() - 3))) << parts[i];

  std::vector<std::string> natural;
  for (int i = 0; i < 900; ++i) natural.push_back("natural_" + std::to_string(i) + ".shp");
  std::set<std::string> stems;
  for (const std::string& alias : AssignDosNames(natural)) {
    EXPECT_EQ(alias.substr(6), "~1.SHP") << alias;
    stems.insert(alias.substr(0, 6));
  }
  EXPECT_EQ(stems.size(), natural.size());
}

// A collision never renames the file that was there first: the newcomer
// takes the next number, whichever of the two sorts first.
TEST(ShortNames, ANewcomerWhoseAliasIsTakenTakesTheNextNumber) {
  const std::vector<std::string> pair = TwoNamesOfOneStem();
  const std::string stem = AliasStem(pair[0]);
  for (size_t first : {0, 1}) {
    const std::string& older = pair[first];
    const std::string& newer = pair[1 - first];
    EXPECT_EQ(AssignDosNames({older})[0], stem + "~1.TXT");
    const auto arrival = [&](size_t i) -> int64_t { return i == first ? 100 : 200; };
    const std::vector<std::string> both = AssignDosNames(pair, arrival);
    EXPECT_EQ(both[first], stem + "~1.TXT") << older;
    EXPECT_EQ(both[1 - first], stem + "~2.TXT") << newer;
  }
}

// Designs and fingers keep the aliases of earlier builds: the first eight
// letters numbered in the directory's order ("LONGCO~1.MAP", files and
// folders alike), and two letters with four hexadecimal digits of the
// whole name ("LO50C5~1.MAP"). Each finds the host name it stood for.
TEST(ShortNames, EarlierAliasesStillFindTheirNames) {
  // natural_8 alone was NA2186~1.SHP; beside natural_579 it was ~2.
  const std::vector<std::string> host = {"LongCoastline2.map", "LongCoastline1.map", "LongDirectoryName",
                                         "COAST.MAP",          "natural_8.shp",      "natural_579.shp",
                                         "Long File Name.txt", ".hidden"};
  struct Case {
    const char* alias;
    const char* hostName;  // "" for none
  } cases[] = {
      {"LONGCO~1.MAP", "LongCoastline1.map"}, {"LONGCO~2.MAP", "LongCoastline2.map"},
      {"LONGDI~1", "LongDirectoryName"},      {"LONGFI~1.TXT", "Long File Name.txt"},
      {"NATURA~1.SHP", "natural_579.shp"},    {"NATURA~2.SHP", "natural_8.shp"},
      {"LO50C5~1.MAP", "LongCoastline1.map"}, {"NA2186~1.SHP", "natural_579.shp"},
      {"NA2186~2.SHP", "natural_8.shp"},      {"LONGCO~3.MAP", ""},
      {"NA2186~3.SHP", ""},                   {"COAST.MAP", ""},
      {"NOTHERE~1", ""},
  };
  for (const auto& c : cases) {
    const size_t found = FindByEarlierAlias(host, c.alias);
    EXPECT_EQ(found == kNoEarlierAlias ? std::string() : host[found], c.hostName) << c.alias;
  }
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
