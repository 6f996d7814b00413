#pragma once
// PROJ beside the renderer, as a module of its own (klux-crs.so): a PNG's
// sidecar needs the design's WKT and nothing else of GDAL's, and PROJ is
// loaded only when one is written.
#include <string>

namespace klux {

// "" when the module is loaded (loading it now if need be), else why not.
std::string CrsModuleProblem();

// The WKT a PNG's sidecar holds (render/crs_wkt.h); "" or why not.
std::string CrsSidecarWktInModule(const std::string& projString, std::string& wkt);

}  // namespace klux
