// From the typed map parameters to the design's numeric limits, with the code of the first
// failed check: plain functions the dialogs and the design file share.
#pragma once
#include <string>
#include <string_view>

#include "model/map_design.h"
#include "projection/screen_mapping.h"

namespace klux {

// The code of a conversion that passed every check.
inline constexpr std::string_view kGridOk = "GRID OK";
// Our own code for parameters that passed the checks but still give no map
// (only possible for values that never came through the dialogs).
inline constexpr std::string_view kSetUpFailed = "PROJECTION SETUP FAILED";

// The number a parameter text reads as, the way BASIC's VAL reads it: leading
// blanks, an optional sign, digits with an optional decimal point; reading
// stops at the first other character and an unreadable text is 0.
double ReadNumber(std::string_view text);

// Converts ParamText into the numeric limits, spacings, centre, range and
// labels and checks them as a whole. Returns kGridOk, or the code of the first
// failed check ("LAT SPACE ZERO", "NORTH SOUTH OF SOUTH", ...), which the
// dialog shows through its error window; the fields converted before the
// failure keep their new values. Azimuthal projections get their limits from
// the centre, and their limit texts are rewritten to match.
std::string ConvertLimits(MapDesign& design);

// The start-up map: puts the Mercator-style limits 80 S to 80 N with a 20
// degree spacing into ParamText 1, 5 and 9, converts, sets up the projection
// and clears the standard parallel labels. Returns kGridOk or the failing code;
// shows nothing.
std::string ComputeDefaultParameters(MapDesign& design);

// The first opening of a projection's limits dialog: every ParamText entry
// (not the standard parallel texts) back to its default with the
// projection's own proposals (a Mercator map from 80 S to 80 N, a conformal
// conic down to 60 S, narrower ranges for the gnomonic, stereographic,
// orthographic and vertical perspective maps), then converted, with standard
// parallels proposed where the projection has them, and set up. Returns the
// conversion's code.
std::string ApplyFirstChoiceDefaults(MapDesign& design);

// The same, followed by the screen mapping for the display.
std::string ComputeDefaultParameters(MapDesign& design, const MapAreaGeometry& geometry);

}  // namespace klux
