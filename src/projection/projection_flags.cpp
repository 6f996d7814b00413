// The per-code flags, sized from the projection list.
#include "projection/projection_flags.h"

#include <algorithm>

#include "projection/projection_list.h"

namespace klux {
namespace {

// The vector is sized to the highest code in the list plus one, so every listed code indexes its
// flag directly. With codes 1, 2 and 5 there are six flags, indexes 0 to 5.
size_t FlagCount() {
  int16_t highest = 0;
  for (const ProjectionRecord* record : ProjectionList()) highest = std::max(highest, record->Code);
  return size_t(highest) + 1;
}

}  // namespace

ProjectionFlags::ProjectionFlags() : flags_(FlagCount(), 0) {}

int16_t ProjectionFlags::operator[](int16_t code) const {
  return code >= 0 && size_t(code) < flags_.size() ? flags_[size_t(code)] : int16_t(0);
}

// A set flag is -1 and so reads as true, which makes a second Mark of the same code return false.
bool ProjectionFlags::Mark(int16_t code) {
  if (code < 0 || size_t(code) >= flags_.size() || flags_[size_t(code)]) return false;
  flags_[size_t(code)] = -1;
  return true;
}

}  // namespace klux
