// The Projection menu is made from the list of projection records: every
// record has its item, in list order, and every item leads to its record.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "app/projection_choice.h"
#include "app/main_menu.h"
#include "platform/kit/menu_bar.h"
#include "projection/projection_list.h"
#include "support/started_program.h"

namespace klux {
namespace {

TEST(ProjectionMenu, ListAndMenuAgree) {
  const std::vector<std::string> items = ProjectionMenuItems();
  ASSERT_EQ(int(items.size()), ProjectionMenuExitItem());
  EXPECT_EQ(items.back(), std::string(1, char(2)) + "Exit");
  EXPECT_EQ(ProjectionAtMenuItem(ProjectionMenuExitItem()), nullptr);
  EXPECT_EQ(ProjectionAtMenuItem(0), nullptr);
  EXPECT_EQ(ProjectionAtMenuItem(ProjectionMenuExitItem() + 1), nullptr);

  size_t next = 0;  // the list entry the next projection item must show
  const ProjectionRecord* previous = nullptr;
  for (int item = 1; item < ProjectionMenuExitItem(); ++item) {
    const std::string& coded = items[size_t(item - 1)];
    const ProjectionRecord* record = ProjectionAtMenuItem(item);
    if (!record) {
      // A separator, only between two groups and before "Exit".
      EXPECT_TRUE(coded.empty()) << item;
      const ProjectionRecord* following = ProjectionAtMenuItem(item + 1);
      EXPECT_TRUE(following == nullptr ? item + 1 == ProjectionMenuExitItem()
                                       : previous && previous->Group != following->Group)
          << item;
      continue;
    }
    ASSERT_LT(next, ProjectionList().size());
    EXPECT_EQ(record, ProjectionList()[next]) << item;
    EXPECT_EQ(MenuPositionOfProjection(record->Code), int(next) + 1);
    ++next;
    ASSERT_FALSE(coded.empty());
    EXPECT_EQ(coded.substr(1), record->MenuItem) << item;
    EXPECT_GE(record->MenuHotLetter, 1);
    EXPECT_LE(size_t(record->MenuHotLetter), record->MenuItem.size()) << record->MenuItem;
    EXPECT_EQ(coded[0], char(record->MenuHotLetter));
    if (previous && previous->Group == record->Group) {
      EXPECT_FALSE(items[size_t(item - 2)].empty()) << "no separator inside a group, item " << item;
    }
    previous = record;
  }
  EXPECT_EQ(next, ProjectionList().size());
}

TEST(ProjectionMenu, EveryRecordIsComplete) {
  std::set<int16_t> codes;
  std::set<std::string_view> titles;
  std::map<char, std::string_view> hotLetters;
  for (const ProjectionRecord* r : ProjectionList()) {
    EXPECT_TRUE(codes.insert(r->Code).second) << r->Code;
    EXPECT_TRUE(titles.insert(r->Title).second) << r->Title;
    // A letter chooses the first item that has it: a repeated one would
    // leave this projection out of reach by key.
    const char hot = HotLetter(r->MenuItem, r->MenuHotLetter);
    const auto [first, isNew] = hotLetters.emplace(hot, r->MenuItem);
    EXPECT_TRUE(isNew) << '"' << r->MenuItem << "\" has the hot letter " << hot << " of \"" << first->second
                       << "\"; give it another (MenuHotLetter)";
    EXPECT_EQ(FindProjection(r->Code), r);
    EXPECT_EQ(ProjectionTitleOf(r->Code), r->Title);
    EXPECT_NE(r->Forward, nullptr) << r->Title;
    EXPECT_NE(r->SetUp, nullptr) << r->Title;
    EXPECT_NE(r->ScaleRatios, nullptr) << r->Title;
    EXPECT_NE(r->GraticuleSteps, nullptr) << r->Title;
    EXPECT_FALSE(r->ScaleSentence1.empty()) << r->Title;
    // Only the azimuthal map circles have these properties.
    if (r->Group != ProjectionGroup::Azimuthal) {
      EXPECT_FALSE(r->ShowsHemisphere || r->ShowsWholeSphere || r->HorizonRange) << r->Title;
    }
    EXPECT_FALSE(r->ShowsWholeSphere && !r->ShowsHemisphere) << r->Title;
  }
}

// The bar as the program builds it, the Projection menu from the list.
TEST(ProjectionMenu, EveryMenuOfTheBarHasEachHotLetterOnce) {
  testing::StartedProgram s;
  DefineMenus(s.p);
  std::vector<Menu> menus;
  for (int m = 1; m <= s.p.Menus->MenuCount(); ++m) {
    menus.push_back(s.p.Menus->GetMenu(m));
    EXPECT_EQ(RepeatedHotLetter(menus.back()), 0) << menus.back().title;
  }
  EXPECT_EQ(RepeatedTitleHotLetter(menus), 0);
}

}  // namespace
}  // namespace klux
