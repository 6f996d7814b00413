// One flag per projection code, sized by the list so a new projection has its own.
#pragma once
#include <cstdint>
#include <vector>

namespace klux {

// One flag (int16, true = -1) per projection code from 0 to the highest
// code of the projection list, all false at first. The range follows the
// list: a projection added with a higher code has its flag. A code above
// the highest, or below 0, names no projection and has no flag.
class ProjectionFlags {
 public:
  ProjectionFlags();

  // The flag of a code; 0 for a code without one.
  int16_t operator[](int16_t code) const;
  // Sets the flag of a code. True when it was not set before; false when it
  // was, or when the code has no flag.
  bool Mark(int16_t code);

  bool operator==(const ProjectionFlags&) const = default;

 private:
  std::vector<int16_t> flags_;
};

}  // namespace klux
