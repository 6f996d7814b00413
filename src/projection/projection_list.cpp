#include "projection/projection_list.h"

#include <iterator>

namespace klux {

// Each projection's own file defines its record; adding one is its line
// here and its place in the list below.
extern const ProjectionRecord kMercatorProjection;
extern const ProjectionRecord kEquirectangularProjection;
extern const ProjectionRecord kEquidistantConicProjection;
extern const ProjectionRecord kConformalConicProjection;
extern const ProjectionRecord kAlbersProjection;
extern const ProjectionRecord kGnomonicProjection;
extern const ProjectionRecord kStereographicProjection;
extern const ProjectionRecord kOrthographicProjection;
extern const ProjectionRecord kVerticalPerspectiveProjection;
extern const ProjectionRecord kAzimuthalEquidistantProjection;
extern const ProjectionRecord kAzimuthalEqualAreaProjection;
extern const ProjectionRecord kHammerProjection;
extern const ProjectionRecord kRobinsonProjection;

namespace {

// Menu order: the groups follow one another, each set off by a separator.
// The list's length is its count: nothing else keeps one.
constexpr const ProjectionRecord* kProjections[] = {
    &kMercatorProjection,
    &kEquirectangularProjection,
    &kEquidistantConicProjection,
    &kConformalConicProjection,
    &kAlbersProjection,
    &kGnomonicProjection,
    &kStereographicProjection,
    &kOrthographicProjection,
    &kVerticalPerspectiveProjection,
    &kAzimuthalEquidistantProjection,
    &kAzimuthalEqualAreaProjection,
    &kHammerProjection,
    &kRobinsonProjection,
};

bool InGroup(int16_t code, ProjectionGroup group) {
  const ProjectionRecord* record = FindProjection(code);
  return record && record->Group == group;
}

}  // namespace

std::span<const ProjectionRecord* const> ProjectionList() { return kProjections; }

const ProjectionRecord* FindProjection(int16_t code) {
  for (const ProjectionRecord* p : kProjections)
    if (p->Code == code) return p;
  return nullptr;
}

const ProjectionRecord* ProjectionAtMenuPosition(int position) {
  if (position < 1 || position > int(std::size(kProjections))) return nullptr;
  return kProjections[size_t(position - 1)];
}

int MenuPositionOfProjection(int16_t code) {
  for (size_t i = 0; i < std::size(kProjections); ++i)
    if (kProjections[i]->Code == code) return int(i) + 1;
  return 0;
}

std::string_view ProjectionTitleOf(int16_t code) {
  const ProjectionRecord* record = FindProjection(code);
  return record ? record->Title : std::string_view();
}

bool IsAzimuthal(int16_t code) { return InGroup(code, ProjectionGroup::Azimuthal); }
bool IsConic(int16_t code) { return InGroup(code, ProjectionGroup::Conic); }
bool IsCylindrical(int16_t code) { return InGroup(code, ProjectionGroup::Cylindrical); }
bool IsWorld(int16_t code) { return InGroup(code, ProjectionGroup::World); }

bool UsesStandardParallels(int16_t code) {
  const ProjectionRecord* record = FindProjection(code);
  return record && record->TakesStandardParallels;
}

bool MirrorsStandardParallels(int16_t code) {
  const ProjectionRecord* record = FindProjection(code);
  return record && record->MirroredStandardParallels;
}

}  // namespace klux
