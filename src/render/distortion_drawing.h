#pragma once
// The distortion a render shows on request: Tissot's indicatrices over the
// map, and a distortion map beneath its lines with isolines and a colour
// bar. Its own file so that the render's assembly only calls it.
#include "model/map_design.h"
#include "render/paper_colors.h"
#include "render/render_canvas.h"
#include "sphere/distortion_map.h"

namespace klux {

// The ellipses, each one path (of its pieces, where a slit parts it) filled
// in a translucent colour and outlined, over whatever is drawn already.
void DrawIndicatrices(RenderCanvas& canvas, const MapDesign& design, const SphereStage& stage,
                      const PaperColors& colors);

// The map coloured by the measure within its outline, and the isolines
// with their labels; returns the scale the colours follow, for the colour
// bar.
DistortionScale DrawDistortionField(RenderCanvas& canvas, const MapDesign& design, const SphereStage& stage,
                                    DistortionMeasure measure);

// The colour bar: the shades in a row with the isolines' values under it
// and the measure's name above, in a box at the bottom left of the page.
void DrawDistortionBar(RenderCanvas& canvas, const DistortionScale& scale);

}  // namespace klux
