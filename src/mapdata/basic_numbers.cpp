// Rounding degrees and sums of seconds to whole arc-seconds, saturating instead of wrapping.
#include "mapdata/basic_numbers.h"

#include <cmath>
#include <limits>

#include "model/numeric.h"

namespace klux {

ArcSecond RoundArcSeconds(double seconds) {
  if (std::isnan(seconds)) return std::numeric_limits<ArcSecond>::min();
  return nint(seconds);
}

ArcSecond DegreesToArcSeconds(double degrees) { return RoundArcSeconds(degrees * 3600.0); }

}  // namespace klux
