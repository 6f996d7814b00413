#include "render/geo_module.h"

#include <dlfcn.h>

#include "platform/dos/program_directory.h"
#include "platform/dos/program_files.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-geo.so";

struct GeoModule {
  void (*crsWkt)(const std::string*, std::string*, std::string*) = nullptr;
  void (*writeTiff)(const GeoRaster*, std::string*) = nullptr;
  void (*writePngSidecars)(const std::string*, const GeoTransform*, const std::string*, std::string*) = nullptr;
  GeoVectorSink* (*openVector)(const GeoVectorRequest*, std::string*) = nullptr;
  std::string error;
};

// Loaded once and kept: GDAL registers its drivers once per process.
const GeoModule& Module() {
  static const GeoModule module = [] {
    GeoModule m;
    const std::string directory = ProgramDirectory();
    const std::string path = ProgramModulePath(directory, kModuleName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      m.error = "georeferenced files need " + std::string(kModuleName) + " beside the program or in " +
                ProgramModuleDirectory(directory) + " (" + std::string(why ? why : path) + ")";
      return m;
    }
    m.crsWkt = reinterpret_cast<decltype(m.crsWkt)>(dlsym(handle, "KluxGeoCrsWkt"));
    m.writeTiff = reinterpret_cast<decltype(m.writeTiff)>(dlsym(handle, "KluxGeoWriteTiff"));
    m.writePngSidecars = reinterpret_cast<decltype(m.writePngSidecars)>(dlsym(handle, "KluxGeoWritePngSidecars"));
    m.openVector = reinterpret_cast<decltype(m.openVector)>(dlsym(handle, "KluxGeoOpenVector"));
    if (!m.crsWkt || !m.writeTiff || !m.writePngSidecars || !m.openVector) {
      m = GeoModule{};
      m.error = "the module " + path + " is incomplete";
    }
    return m;
  }();
  return module;
}

}  // namespace

std::string GeoModuleProblem() { return Module().error; }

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

std::string GeoWritePngSidecars(const std::string& pngPath, const GeoTransform& transform, const std::string& wkt) {
  const GeoModule& m = Module();
  if (!m.writePngSidecars) return m.error;
  std::string error;
  m.writePngSidecars(&pngPath, &transform, &wkt, &error);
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
