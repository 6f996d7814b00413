// The equidistant conic's apex constant, shared by the conic's set-up and its tests.
#pragma once

namespace klux {

// The constant G of the equidistant conic for standard parallels phi1 and
// phi2 (degrees): the latitude, in degrees, of the cone's apex.
double EquidistantConstant(double phi1, double phi2);

}  // namespace klux
