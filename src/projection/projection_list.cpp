// The list of projection records in menu order: the one line a new projection adds.
#include "projection/projection_list.h"

#include <iterator>

namespace klux {

// The projections in menu order, one line each: the record its own file
// defines. The groups follow one another, each set off by a separator. The
// list's length is its count: nothing else keeps one.
#define KLUX_PROJECTIONS(X)            \
  X(kMercatorProjection)               \
  X(kEquirectangularProjection)        \
  X(kEquidistantConicProjection)       \
  X(kConformalConicProjection)         \
  X(kAlbersProjection)                 \
  X(kGnomonicProjection)               \
  X(kStereographicProjection)          \
  X(kOrthographicProjection)           \
  X(kVerticalPerspectiveProjection)    \
  X(kAzimuthalEquidistantProjection)   \
  X(kAzimuthalEqualAreaProjection)     \
  X(kHammerProjection)                 \
  X(kRobinsonProjection)

#define KLUX_DECLARE_PROJECTION(record) extern const ProjectionRecord record;
KLUX_PROJECTIONS(KLUX_DECLARE_PROJECTION)
#undef KLUX_DECLARE_PROJECTION

namespace {

#define KLUX_PROJECTION_ENTRY(record) &record,
constexpr const ProjectionRecord* kProjections[] = {KLUX_PROJECTIONS(KLUX_PROJECTION_ENTRY)};
#undef KLUX_PROJECTION_ENTRY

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
