// Ctrl+P: the window "MORE PROJECTIONS", where a projection of PROJ's catalogue becomes the
// design's, with its centre. Its own file as the one window that lists the catalogue.
#pragma once
#include <string>
#include <vector>

#include "platform/kit/list_box.h"
#include "projection/catalogue.h"

namespace klux {

struct Program;

// The host key that opens the window: Ctrl+P, which the menus do not use.
inline constexpr int kMoreProjectionsKey = 16;

// The catalogue's rows by group, each group under a heading that cannot be
// chosen, its projections by name: `entries` gets each row's projection
// (null for a heading).
std::vector<ListRow> CatalogueRows(const ProjectionCatalogue& catalogue, std::vector<const CatalogueEntry*>& entries);

// The first row whose projection's name begins with `typed`, else the first
// whose full name does, in either case; -1 when none does.
int FirstRowTyped(const std::vector<const CatalogueEntry*>& entries, const std::string& typed);

// The window: the catalogue by group, the central meridian and the centre
// latitude, checked as the limits dialog checks its centre. A projection
// chosen there becomes the design's (set up to draw) until one of the
// thirteen is chosen from the Projection menu; Esc leaves the design as it
// was. Where PROJ's module cannot be had, one window says why.
void ChooseMoreProjections(Program& p);

}  // namespace klux
