// The GIS reader's side in the program: loading klux-gis.so once and calling its entries.
#include "mapdata/gis_file_reader.h"

#include "platform/dos/program_module.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-gis.so";

// The GDAL module's entries, or why it could not be loaded.
struct GisModule {
  void (*readFile)(const std::string*, const std::vector<std::string>*, GisPointSink*, GisReadResult*) = nullptr;
  void (*layerNames)(const std::string*, std::vector<std::string>*, std::string*) = nullptr;
  void (*layers)(const std::string*, std::vector<GisLayerInfo>*, std::string*) = nullptr;
  std::string error;
};

// Loaded once, the first time a GIS file is opened, and kept: GDAL keeps its
// drivers registered for the life of the process.
const GisModule& Module() {
  static const GisModule module =
      LoadModuleEntries<GisModule>(kModuleName, "GIS files", "the GIS module", [](const ProgramModule& so, GisModule& m) {
        return so.Find(m.readFile, "KluxGisReadFile") && so.Find(m.layerNames, "KluxGisLayerNames") &&
               so.Find(m.layers, "KluxGisLayers");
      });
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
