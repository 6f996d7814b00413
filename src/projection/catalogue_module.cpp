// Loading klux-proj.so once: the catalogue measured from PROJ's list, and the catalogue
// projections opened through it, kept while in use so a frame of a drag opens none again.
#include <map>
#include <mutex>

#include "platform/dos/program_module.h"
#include "projection/catalogue.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-proj.so";
#ifndef KLUX_PROJ_PACKAGE
#define KLUX_PROJ_PACKAGE "libproj"
#endif
// What to install when the module is there but PROJ is not.
constexpr const char* kProjLibraries = "PROJ: install " KLUX_PROJ_PACKAGE;

struct ProjModule {
  void (*catalogue)(ProjectionCatalogue*) = nullptr;
  void (*open)(const std::string*, const std::string*, std::shared_ptr<const CatalogueProjection>*,
               std::string*) = nullptr;
  std::string error;
};

// Loaded once and kept: the projections it made live as long as their users.
const ProjModule& Module() {
  static const ProjModule module = LoadModuleEntries<ProjModule>(
      kModuleName, "PROJ's projections need", "the PROJ module",
      [](const ProgramModule& so, ProjModule& m) {
        return so.Find(m.catalogue, "KluxProjCatalogue") && so.Find(m.open, "KluxProjOpen");
      },
      kProjLibraries);
  return module;
}

}  // namespace

std::string CatalogueModuleProblem() { return Module().error; }

const ProjectionCatalogue& ProjCatalogue() {
  static const ProjectionCatalogue catalogue = [] {
    ProjectionCatalogue c;
    const ProjModule& m = Module();
    if (!m.catalogue) c.Error = m.error;
    else m.catalogue(&c);
    return c;
  }();
  return catalogue;
}

std::string OpenCatalogueProjection(const std::string& name, const std::string& parameters,
                                    std::shared_ptr<const CatalogueProjection>& projection) {
  const ProjModule& m = Module();
  if (!m.open) return m.error;
  // A drag draws frame after frame of one projection: it is measured and
  // opened once. Only the last few are kept.
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<const CatalogueProjection>> opened;
  std::lock_guard<std::mutex> lock(mutex);
  const auto key = std::make_pair(name, parameters);
  if (auto found = opened.find(key); found != opened.end()) {
    projection = found->second;
    return {};
  }
  std::string error;
  std::shared_ptr<const CatalogueProjection> made;
  m.open(&name, &parameters, &made, &error);
  if (!error.empty() || !made) return error.empty() ? "PROJ's module opened no projection" : error;
  if (opened.size() >= 8) opened.erase(opened.begin());
  opened[key] = made;
  projection = std::move(made);
  return {};
}

}  // namespace klux
