#pragma once
// Turning a design by hand (a drag, the wheel, Ctrl+arrows): the new centre,
// limits or range are written into the limits dialog's entries as the
// dialog stores them, in whole seconds of arc, and taken only when every
// check of the parameter dialogs passes; otherwise the design stays as it
// was. Its own file because it is the one writer of the parameters besides
// the dialogs.
#include <cstdint>

#include "model/map_design.h"

namespace klux {

// A latitude or longitude in whole seconds written into the four entries
// of ParamText from `first` on, as the limits dialog holds them (two or
// three degree digits, minutes, seconds and the hemisphere letter).
void WriteLatitudeEntries(MapDesign& design, int first, int64_t sec);
void WriteLongitudeEntries(MapDesign& design, int first, int64_t sec);

// An azimuthal design's centre (degrees north, degrees east), rounded to
// whole seconds. False, the design unchanged, when it is not azimuthal or a
// check fails.
bool TurnCentreTo(MapDesign& design, double lat, double lon);

// Moves the western and eastern limits eastward, and the northern and
// southern limits northward, together by whole seconds: the spans stay, so
// their multiples of the spacings hold. False, the design unchanged, for an
// azimuthal design, a limit past a pole, or a failed check (a Mercator map
// reaching a pole, standard parallels left outside the limits, ...).
bool MoveLimits(MapDesign& design, int64_t eastSec, int64_t northSec);

// A catalogue projection's centre (degrees east, degrees north), rounded to
// whole seconds, the meridian taken round the globe and the latitude held
// within the poles; set up to draw. False, the design unchanged, when there
// is no catalogue choice, nothing changes or PROJ cannot draw it.
bool TurnCatalogueCentre(MapDesign& design, double lon, double lat);

// One step of the keyboard: `east` and `north` grid spacings (-1, 0 or 1).
// An azimuthal design or a catalogue projection moves its centre, the others
// their limits.
bool StepDesign(MapDesign& design, int east, int north);

// The wheel, + and -: `steps` up (positive) shows less of the globe larger,
// down more of it smaller. An azimuthal design's range shrinks or grows by a
// quarter a step, in whole seconds, up to the largest its projection
// accepts; the vertical perspective, whose range is its horizon, comes
// nearer or goes farther instead. False, the design unchanged, for the other
// projections (a catalogue projection's among them) or when nothing can
// change.
bool ZoomDesign(MapDesign& design, int steps);

}  // namespace klux
