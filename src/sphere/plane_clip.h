#pragma once
// A convex ring of the map's plane clipped to a region bounded by rings (the
// projected outline of a view, one ring or one per lobe of an interrupted
// map). Its own file: the clipping knows nothing of projections.
#include <span>
#include <vector>

#include "sphere/sphere_stage.h"

namespace klux {

// Closed rings filled even-odd, each turned so that the region lies on its
// left: an outer ring counter-clockwise, a ring inside it clockwise, and so
// on. The rings must not cross one another.
std::vector<PlanePath> OrientRings(std::vector<PlanePath> rings);

// The part of a convex closed ring (either winding) inside the region that
// oriented rings bound: closed rings, filled even-odd. Each piece of the
// region's edge inside the convex ring is joined to the next along the
// convex ring's own edge, so that pieces parted by a gap in the region
// (a cut between two lobes) stay apart and no edge runs across the gap.
// Empty when nothing lies inside. `edges`, when given, gets the convex
// ring's own edge within the region: open lines, or the whole ring closed
// (its first point again at its end) where it lies inside whole; what the
// clip adds along the region's edge is not among them.
std::vector<PlanePath> ClipConvexToRegion(const PlanePath& convex, std::span<const PlanePath> oriented,
                                          std::vector<PlanePath>* edges = nullptr);

}  // namespace klux
