// Deciding from PROJ itself whether one of its projections draws a world or a cap: the
// sphere projected on a grid and measured. Its own file so the module's entries stay thin.
#pragma once
#include <proj.h>

#include <string>
#include <vector>

#include "projection/catalogue.h"

namespace klux {

// PROJ's own words for an operation: the first line of its description, and
// the class words of the second ("PCyl", "Azi", "Misc", ...).
struct ProjDescription {
  std::string FullName;
  std::string ClassWords;
};
ProjDescription DescriptionOf(const char* descr);

// The interruptions of PROJ's interrupted projections, from their
// definitions (the lobes' edges of igh, igh_o, imoll and imoll_o); none for
// any other name.
std::vector<Interruption> KnownInterruptions(const std::string& name);

// The parameters PROJ's operation `name` takes by default and its reference
// system does not: PROJ 9 reads "+proj=wintri" as a reference system with a
// standard parallel of 0, where the operation has acos(2/pi). "" for none.
std::string CrsDefaultsOf(const std::string& name);

// What the measure found: an entry (Reason empty) or why the operation is
// left out.
struct Measured {
  CatalogueEntry Entry;
  std::string Reason;
};

// Measures PROJ's operation `name`, created from "+proj=NAME PARAMETERS
// +R=1" in `context`; `descr` is PROJ's description of it.
Measured MeasureProjection(PJ_CONTEXT* context, const std::string& name, const std::string& parameters,
                           const ProjDescription& descr);

}  // namespace klux
