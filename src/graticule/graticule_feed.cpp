#include "graticule/graticule_feed.h"

#include "projection/project_point.h"

namespace klux {

void GraticuleFeed::Plot(double x, double y, int penState, int plotStyle) {
  const MapPoint at{x, y};
  if (plotStyle != 1) sink_.Symbol(at);
  else if (penState == kPenMove) sink_.Move(at);
  else sink_.Draw(at);
}

}  // namespace klux
