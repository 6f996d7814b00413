// The flags the program keeps per projection code: every projection of the
// list has one, whatever its code; other codes have none and do no harm.
#include "projection/projection_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/map_design.h"
#include "projection/projection_list.h"

namespace klux::testing {
namespace {

// A design file stores the code: each names one projection of the list, and
// reads back as itself; the legacy codes read as projections of the list.
TEST(ProjectionCodes, EachNamesOneProjectionOfTheList) {
  std::set<int16_t> codes;
  for (const ProjectionRecord* record : ProjectionList()) {
    EXPECT_GT(record->Code, 0) << record->Title;
    EXPECT_TRUE(codes.insert(record->Code).second) << record->Title << ": code taken twice";
    EXPECT_EQ(FindProjection(record->Code), record) << record->Title;
    EXPECT_EQ(NormalizeProjectionCode(record->Code), record->Code) << record->Title;
  }
  for (int16_t legacy : {3, 4, 5, 9, 10, 11}) EXPECT_NE(FindProjection(NormalizeProjectionCode(legacy)), nullptr) << legacy;
}

TEST(ProjectionFlags, EveryProjectionOfTheListHasItsFlag) {
  ProjectionFlags flags;
  for (const ProjectionRecord* record : ProjectionList()) {
    EXPECT_EQ(flags[record->Code], 0) << record->Title;
    EXPECT_TRUE(flags.Mark(record->Code)) << record->Title;
    EXPECT_EQ(flags[record->Code], -1) << record->Title;
    EXPECT_FALSE(flags.Mark(record->Code)) << record->Title << ": marked once only";
  }
}

TEST(ProjectionFlags, ACodeBeyondTheListHasNoFlag) {
  int16_t highest = 0;
  for (const ProjectionRecord* record : ProjectionList()) highest = std::max(highest, record->Code);
  ProjectionFlags flags;
  const ProjectionFlags untouched;
  for (int16_t code : {int16_t(highest + 1), int16_t(32000), int16_t(-1), int16_t(-32768)}) {
    EXPECT_FALSE(flags.Mark(code)) << code;
    EXPECT_EQ(flags[code], 0) << code;
  }
  EXPECT_EQ(flags, untouched);
  // Marking one code leaves the others as they were.
  ASSERT_TRUE(flags.Mark(highest));
  EXPECT_NE(flags, untouched);
  EXPECT_EQ(flags[0], 0);
}

}  // namespace
}  // namespace klux::testing
