#include "mapdata/gis_file_reader.h"

#include <dlfcn.h>

#include "platform/dos/program_directory.h"
#include "platform/dos/program_files.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-gis.so";

// The GDAL module's two entries, or why it could not be loaded.
struct GisModule {
  void (*readFile)(const std::string*, const std::vector<std::string>*, GisPointSink*, GisReadResult*) = nullptr;
  void (*layerNames)(const std::string*, std::vector<std::string>*, std::string*) = nullptr;
  void (*layers)(const std::string*, std::vector<GisLayerInfo>*, std::string*) = nullptr;
  std::string error;
};

// Loaded once, the first time a GIS file is opened, and kept: GDAL keeps its
// drivers registered for the life of the process.
const GisModule& Module() {
  static const GisModule module = [] {
    GisModule m;
    const std::string directory = ProgramDirectory();
    const std::string path = ProgramModulePath(directory, kModuleName);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      m.error = "GIS files need " + std::string(kModuleName) + " beside the program or in " +
                ProgramModuleDirectory(directory) + " (" +
                std::string(why ? why : path) + ")";
      return m;
    }
    m.readFile = reinterpret_cast<decltype(m.readFile)>(dlsym(handle, "KluxGisReadFile"));
    m.layerNames = reinterpret_cast<decltype(m.layerNames)>(dlsym(handle, "KluxGisLayerNames"));
    m.layers = reinterpret_cast<decltype(m.layers)>(dlsym(handle, "KluxGisLayers"));
    if (!m.readFile || !m.layerNames || !m.layers) {
      m = GisModule{};
      m.error = "the GIS module " + path + " is incomplete";
    }
    return m;
  }();
  return module;
}

}  // namespace

std::vector<std::string> GisLayerNames(const std::string& hostPath, std::string& error) {
  std::vector<std::string> names;
  const GisModule& m = Module();
  if (!m.layerNames) {
    error = m.error;
    return names;
  }
  m.layerNames(&hostPath, &names, &error);
  return names;
}

std::vector<GisLayerInfo> GisLayers(const std::string& hostPath, std::string& error) {
  std::vector<GisLayerInfo> layers;
  const GisModule& m = Module();
  if (!m.layers) {
    error = m.error;
    return layers;
  }
  m.layers(&hostPath, &layers, &error);
  return layers;
}

GisReadResult ReadGisFile(const std::string& hostPath, const std::vector<std::string>& skippedLayers,
                          GisPointSink& sink) {
  GisReadResult result;
  const GisModule& m = Module();
  if (!m.readFile) {
    result.End = GisReadEnd::OpenFailed;
    result.Message = m.error;
    return result;
  }
  m.readFile(&hostPath, &skippedLayers, &sink, &result);
  return result;
}

}  // namespace klux
