// Loading klux-geo.so once and calling its entries, or saying why it cannot be loaded.
#include "render/geo_module.h"

#include "platform/dos/program_module.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-geo.so";
#ifndef KLUX_GDAL_PACKAGE
#define KLUX_GDAL_PACKAGE "libgdal"
#endif
// What to install when the module is there but GDAL is not.
constexpr const char* kGdalLibraries = "GDAL: install " KLUX_GDAL_PACKAGE;

// The georeferencing module's entries, or why it could not be loaded.
struct GeoModule {
  void (*crsWkt)(const std::string*, std::string*, std::string*) = nullptr;
  void (*writeTiff)(const GeoRaster*, std::string*) = nullptr;
  GeoVectorSink* (*openVector)(const GeoVectorRequest*, std::string*) = nullptr;
  std::string error;
};

// Loaded once and kept: GDAL registers its drivers once per process.
const GeoModule& Module() {
  static const GeoModule module = LoadModuleEntries<GeoModule>(
      kModuleName, "georeferenced files need", "the module",
      [](const ProgramModule& so, GeoModule& m) {
        return so.Find(m.crsWkt, "KluxGeoCrsWkt") && so.Find(m.writeTiff, "KluxGeoWriteTiff") &&
               so.Find(m.openVector, "KluxGeoOpenVector");
      },
      kGdalLibraries);
  return module;
}

}  // namespace

std::string GeoModuleProblem(const std::string& neededFor) {
  if (Module().error.empty()) return "";
  // Said again in the words of what needed the module this time.
  const ProgramModule so(kModuleName);
  return so.Opened() ? Module().error : so.NeededBeside(neededFor, kGdalLibraries);
}

std::string GeoCrsWkt(const std::string& projString, std::string& wkt) {
  const GeoModule& m = Module();
  if (!m.crsWkt) return m.error;
  std::string error;
  m.crsWkt(&projString, &wkt, &error);
  return error;
}

std::string GeoWriteTiff(const GeoRaster& raster) {
  const GeoModule& m = Module();
  if (!m.writeTiff) return m.error;
  std::string error;
  m.writeTiff(&raster, &error);
  return error;
}

std::unique_ptr<GeoVectorSink> GeoOpenVector(const GeoVectorRequest& request, std::string& error) {
  const GeoModule& m = Module();
  if (!m.openVector) {
    error = m.error;
    return nullptr;
  }
  return std::unique_ptr<GeoVectorSink>(m.openVector(&request, &error));
}

}  // namespace klux
