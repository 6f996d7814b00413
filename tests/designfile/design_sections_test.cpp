// The host sections across builds: the order the writer puts them in, held
// against what the design-file readers of earlier builds do with them
// (recorded from the project's history in older_builds/), and this build's
// reader passing over the sections of later builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "designfile/design_file.h"
#include "designfile/design_fixtures.h"

namespace klux {
namespace {

namespace fs = std::filesystem;
using testing::DefaultDesign;
using testing::FileLines;
using testing::UnusualDesign;

// A design that uses every host section, each with one entry, and the
// same design with a section's entries taken away. A new section needs its
// lines here: EveryHostSectionIsInTheFixture names it.
MapDesign WithSections(const std::set<std::string>& used) {
  MapDesign d = UnusualDesign();
  if (used.count("GIS layers")) d.InputFiles[2].HiddenLayers = {"roads"};
  if (used.count("Host names")) d.InputFiles[3].HostName = "C:\\Maps\\long name.shp";
  if (used.count("Fills")) d.Fills = MapFills{MapRgb{0, 160, 0}, MapRgb{192, 192, 255}, true};
  if (used.count("Page parts")) d.Parts = PageParts{true, ScaleBarUnit::Kilometres, false, "World"};
  if (used.count("PROJ projection")) d.Catalogue = CatalogueChoice{"wintri", "", 30, 0};
  return d;
}
const std::set<std::string> kFixtureSections = {"GIS layers", "Host names", "Fills", "Page parts",
                                                  "PROJ projection"};

// The headings a file holds after the last item of the 1.30 layout, in
// its order.
std::vector<std::string> HeadingsOf(const std::string& text) {
  const std::vector<std::string> lines = FileLines(text);
  std::vector<std::string> headings;
  for (size_t i = 486; i < lines.size(); ++i)
    if (!lines[i].empty() && std::isalpha(static_cast<unsigned char>(lines[i][0]))) headings.push_back(lines[i]);
  return headings;
}

// What a build's reader does with the host sections, as its code does it:
// it reads sections while their headings are its own; a heading it does not
// know is left alone with everything after it when it comes first, and makes
// it refuse the file when it follows one of its own. `known` empty: a build
// of before the sections, which reads nothing after the last item.
struct OlderReader {
  std::string Commit;  // "" for a build of before the sections
  std::set<std::string> Known;
};
struct Outcome {
  bool Refused = false;
  std::set<std::string> Read;
  bool operator==(const Outcome&) const = default;
};
Outcome ReadBy(const OlderReader& reader, const std::vector<std::string>& headings) {
  Outcome o;
  for (size_t i = 0; i < headings.size(); ++i) {
    if (reader.Known.count(headings[i])) {
      o.Read.insert(headings[i]);
    } else {
      if (i > 0) o = Outcome{true, {}};
      break;
    }
  }
  return o;
}

// The builds whose readers the fixture recorded, and what each knew.
const std::vector<OlderReader> kOlderReaders = {
    {"", {}},
    {"db54ea5", {"GIS layers"}},
    {"b2293b8", {"GIS layers", "Host names"}},
    // The builds that filled the land and water, before the parts around
    // the map; not recorded, as their reader is b2293b8's with more
    // headings.
    {"9b665ed", {"GIS layers", "Host names", "Fills"}},
    // And the builds with the parts around the map, before PROJ's catalogue.
    {"908ef41", {"GIS layers", "Host names", "Fills", "Page parts"}},
};

// A recorded line: "Fills, GIS layers -> read nothing" or "... -> refused
// (ERROR 13 at line 489)".
struct Recorded {
  std::vector<std::string> Headings;
  Outcome What;
};
std::vector<Recorded> ReadRecording(const std::string& commit) {
  std::ifstream in(fs::path(KLUX_SOURCE_DIR) / "tests" / "designfile" / "older_builds" / (commit + ".txt"));
  std::vector<Recorded> out;
  std::string line;
  auto split = [](const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string part; std::getline(ss, part, ',');) parts.push_back(part.substr(part.find_first_not_of(' ')));
    return parts;
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;
    Recorded r;
    r.Headings = split(line.substr(0, arrow));
    const std::string what = line.substr(arrow + 4);
    if (what.starts_with("refused")) {
      r.What.Refused = true;
    } else if (what != "read nothing") {
      for (const std::string& h : split(what.substr(5))) r.What.Read.insert(h);
    }
    out.push_back(r);
  }
  return out;
}

TEST(HostSections, TheRecordedReadersOfEarlierBuildsAreTheModelHere) {
  for (const OlderReader& reader : kOlderReaders) {
    if (reader.Commit.empty() || reader.Known.size() > 2) continue;
    SCOPED_TRACE(reader.Commit);
    const std::vector<Recorded> recorded = ReadRecording(reader.Commit);
    // Every order of every set of the three sections.
    ASSERT_EQ(recorded.size(), 15u) << "older_builds/" << reader.Commit << ".txt";
    for (const Recorded& r : recorded) {
      const Outcome model = ReadBy(reader, r.Headings);
      EXPECT_EQ(model.Refused, r.What.Refused) << ::testing::PrintToString(r.Headings);
      EXPECT_EQ(model.Read, r.What.Read) << ::testing::PrintToString(r.Headings);
    }
  }
  // The complaint: Fills after another section is refused by b2293b8.
  EXPECT_TRUE(ReadBy(kOlderReaders[2], {"Host names", "Fills"}).Refused);
}

// For every set of sections a design may use, the writer's order is read by
// every earlier build, and each reads as much as any order would let it.
TEST(HostSections, TheWritersOrderLetsEveryBuildReadTheMost) {
  const std::vector<std::string_view> table = HostSectionHeadings();
  const size_t n = kFixtureSections.size();
  std::vector<std::string> all(kFixtureSections.begin(), kFixtureSections.end());
  for (size_t set = 1; set < (size_t(1) << n); ++set) {
    std::set<std::string> used;
    for (size_t i = 0; i < n; ++i)
      if (set & (size_t(1) << i)) used.insert(all[i]);
    const std::vector<std::string> written = HeadingsOf(WriteDesignText(WithSections(used)));
    SCOPED_TRACE(::testing::PrintToString(written));
    ASSERT_EQ(std::set<std::string>(written.begin(), written.end()), used) << "a section for a design that uses none";
    std::vector<std::string> order = written;
    std::sort(order.begin(), order.end());
    for (const OlderReader& reader : kOlderReaders) {
      const Outcome got = ReadBy(reader, written);
      EXPECT_FALSE(got.Refused) << reader.Commit;
      size_t best = 0;
      std::vector<std::string> any = order;
      do {
        const Outcome o = ReadBy(reader, any);
        if (!o.Refused) best = std::max(best, o.Read.size());
      } while (std::next_permutation(any.begin(), any.end()));
      EXPECT_EQ(got.Read.size(), best) << reader.Commit;
    }
    // This build reads them all back.
    MapDesign read = DefaultDesign();
    ASSERT_TRUE(ReadDesignText(WriteDesignText(WithSections(used)), read).Ok());
    EXPECT_EQ(WriteDesignText(read), WriteDesignText(WithSections(used)));
  }
  // The newest first: the table's order reversed.
  std::vector<std::string> newestFirst(table.rbegin(), table.rend());
  EXPECT_EQ(HeadingsOf(WriteDesignText(WithSections(kFixtureSections))), newestFirst);
}

TEST(HostSections, EveryHostSectionIsInTheFixture) {
  for (std::string_view heading : HostSectionHeadings())
    EXPECT_TRUE(kFixtureSections.count(std::string(heading)))
        << "add \"" << heading << "\" to WithSections and kFixtureSections (design_sections_test.cpp)";
  EXPECT_TRUE(HeadingsOf(WriteDesignText(UnusualDesign())).empty());
  EXPECT_TRUE(HeadingsOf(WriteDesignText(DefaultDesign())).empty());
}

// A section's entries never begin with a letter: a word is a heading, and
// an earlier reader passes over a section it does not know to the next.
TEST(HostSections, NoEntryLooksLikeAHeading) {
  const std::vector<std::string> lines = FileLines(WriteDesignText(WithSections(kFixtureSections)));
  const std::vector<std::string_view> table = HostSectionHeadings();
  for (size_t i = 486; i < lines.size(); ++i) {
    const bool heading = std::find(table.begin(), table.end(), lines[i]) != table.end();
    if (heading) continue;
    EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(lines[i].c_str()[0]))) << lines[i];
  }
}

// A later build's section, before this build's or between them, is passed
// over; what this build knows is read.
TEST(HostSections, ALaterBuildsSectionIsPassedOver) {
  const MapDesign original = WithSections(kFixtureSections);
  const std::string head = WriteDesignText(UnusualDesign());
  const std::string later = "Tissot\r\n 3 , 0.5 ,\"a, b\"\r\n\"#ff0000\"\r\n";
  const std::string ours = WriteDesignText(original).substr(head.size());
  const size_t second = ours.find("Host names");
  ASSERT_NE(second, std::string::npos);
  for (const std::string& text :
       {head + later + ours, head + ours.substr(0, second) + later + ours.substr(second), head + ours + later}) {
    MapDesign read = DefaultDesign();
    const DesignReadResult r = ReadDesignText(text, read);
    ASSERT_TRUE(r.Ok()) << r.Error << " at line " << r.Line;
    EXPECT_EQ(WriteDesignText(read), WriteDesignText(original));
  }
}

}  // namespace
}  // namespace klux
