// Rendering a design to a picture or a feature file, shared by --render and Save as picture.
#pragma once
#include <cstdio>
#include <string>

#include "model/map_design.h"
#include "platform/dos/dos_system.h"
#include "platform/host_options.h"
#include "render/read_design.h"
#include "render/render_request.h"
#include "render/render_texts.h"

namespace klux {

// Where a render tells how it goes: the file being read and its record
// counter, and warnings. The batch command writes them to standard error.
class RenderReport {
 public:
  virtual ~RenderReport() = default;
  virtual void Reading(const std::string& fileName, long records) {}
  virtual void Warning(const std::string& text) {}
  // Non-blocking: true when the user asked to stop.
  virtual bool StopRequested() { return false; }
};

struct RenderResult {
  std::string Error;  // "" when the picture was written
  bool Stopped = false;
  bool Ok() const { return Error.empty() && !Stopped; }
};

// Draws the design as a Run would into the picture the request names, on
// the drives of `dos`, with its texts as they were placed on `display`. The
// design's screen and page mapping are computed here; the picture appears
// only when complete.
RenderResult RenderDesign(MapDesign design, const DosSystem& dos, const RenderDisplay& display,
                          const RenderRequest& request, RenderReport& report);

// The command `klux --render DESIGN.CNF --output MAP.png ...`: one line on
// standard error for a failure, and the exit status (0, 1 for a file that
// cannot be read or written, 2 for a command-line error).
int RunBatchRender(const HostOptions& options);

}  // namespace klux
