// klux --crs: reading the design and printing its PROJ string and WKT2; klux --list-projections.
#include "render/crs_command.h"

#include <cstdio>

#include "projection/catalogue.h"
#include "projection/design_crs.h"
#include "render/geo_module.h"
#include "render/read_design.h"

namespace klux {

int RunCrsCommand(const HostOptions& options) {
  // --render or program arguments alongside --crs are a command-line error, status 2.
  if (options.render || !options.programArgs.empty()) {
    std::fprintf(stderr, "klux: --crs takes the design file alone\n");
    return 2;
  }
  MapDesign design;
  // Each failure prints one line on standard error and gives status 1. The --proj option is
  // applied before the PROJ string is made, so it can change the projection used.
  if (std::string e = ReadRenderDesign(options.crs, design); !e.empty()) {
    std::fprintf(stderr, "klux: %s\n", e.c_str());
    return 1;
  }
  if (std::string e = ApplyProjOption(options.proj, design); !e.empty()) {
    std::fprintf(stderr, "klux: %s\n", e.c_str());
    return 1;
  }
  const std::string proj = DesignProjString(design);
  // An empty PROJ string means the design's projection has no PROJ form.
  if (proj.empty()) {
    std::fprintf(stderr, "klux: %s: %s\n", options.crs.c_str(), UnknownProjectionText(design).c_str());
    return 1;
  }
  std::string wkt;
  // The module's problem is asked first, and the WKT is requested only when there is none.
  std::string e = GeoModuleProblem("--crs needs");
  if (e.empty()) e = GeoCrsWkt(proj, wkt);
  if (!e.empty()) {
    std::fprintf(stderr, "klux: %s: %s\n", options.crs.c_str(), e.c_str());
    return 1;
  }
  // Whether it arrived, the program's entry learns as it ends standard output.
  std::printf("%s\n%s\n", proj.c_str(), wkt.c_str());
  return 0;
}

int RunListProjectionsCommand(const HostOptions& options) {
  // --list-projections also refuses --crs and --proj.
  if (options.render || !options.crs.empty() || options.proj || !options.programArgs.empty()) {
    std::fprintf(stderr, "klux: --list-projections takes nothing else\n");
    return 2;
  }
  const ProjectionCatalogue& catalogue = ProjCatalogue();
  if (!catalogue.Error.empty()) {
    std::fprintf(stderr, "klux: %s\n", catalogue.Error.c_str());
    return 1;
  }
  for (const CatalogueEntry& e : catalogue.Entries) std::printf("%s\t%s\n", e.Name.c_str(), e.FullName.c_str());
  // The flush makes a failed write to standard output show as status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace klux
