#pragma once
#include <string>

#include "core/map_design.h"
#include "platform/dos/dos_system.h"
#include "render/cairo_map_sink.h"
#include "render/render_texts.h"

namespace klux {

class RenderReport;

// How the boundary files of a render ended.
struct BoundaryDrawingResult {
  std::string Error;  // a file that could not be opened or read: its name and the error
  bool Stopped = false;
};

// Reads the design's boundary files as Run reads them and draws their points.
BoundaryDrawingResult DrawBoundaryFiles(MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                                        CairoMapDrawing& drawing, RenderReport& report);

}  // namespace klux
