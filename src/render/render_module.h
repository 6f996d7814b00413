// The ways into klux-render.so, so runs that draw no picture never load Cairo.
#pragma once
#include <string>

#include "model/map_design.h"
#include "platform/dos/dos_system.h"
#include "platform/host_options.h"
#include "render/batch_render.h"

namespace klux {

// The Cairo renderer lives in klux-render.so beside the program, loaded the
// first time a picture is drawn, so that runs that draw none never load
// Cairo, fontconfig, FreeType or X11. These are the program's ways in.

// "" when the module is loaded (loading it now if need be), else why not.
std::string RenderModuleProblem();

// RunBatchRender through the module; when the module cannot be loaded, one
// line on standard error and exit status 1.
int RunBatchRenderInModule(const HostOptions& options);

// RenderDesign through the module; when the module cannot be loaded, a
// result whose Error says why.
RenderResult RenderDesignInModule(const MapDesign& design, const DosSystem& dos, const RenderDisplay& display,
                                  const RenderRequest& request, RenderReport& report);

}  // namespace klux
