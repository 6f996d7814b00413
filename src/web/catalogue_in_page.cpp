// PROJ's catalogue in the page: PROJ comes with the desktop build's module, which the page does
// not load, so the page offers the thirteen alone and says why.
#include "projection/catalogue.h"

namespace klux {
namespace {
constexpr const char* kNoProj = "the catalogue of PROJ's projections is in the desktop build only";
}

std::string CatalogueModuleProblem() { return kNoProj; }

const ProjectionCatalogue& ProjCatalogue() {
  static const ProjectionCatalogue catalogue = [] {
    ProjectionCatalogue c;
    c.Error = kNoProj;
    return c;
  }();
  return catalogue;
}

std::string OpenCatalogueProjection(const std::string&, const std::string&,
                                    std::shared_ptr<const CatalogueProjection>&) {
  return kNoProj;
}

}  // namespace klux
