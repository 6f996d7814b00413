// The GIS reader's side in the program: loading klux-gis.so once and calling its entries.
#include "mapdata/gis_file_reader.h"

#include "platform/dos/program_module.h"

namespace klux {
namespace {

constexpr const char* kModuleName = "klux-gis.so";
#ifndef KLUX_GDAL_PACKAGE
#define KLUX_GDAL_PACKAGE "libgdal"
#endif
// What to install when the module is there but GDAL is not.
constexpr const char* kGdalLibraries = "GDAL: install " KLUX_GDAL_PACKAGE;

// The GDAL module's entries, or why it could not be loaded.
struct GisModule {
  void (*readFile)(const std::string*, const std::vector<std::string>*, GisPointSink*, GisReadResult*) = nullptr;
  void (*listLayers)(const std::string*, GisWait*, GisLayerList*) = nullptr;
  void (*extensions)(std::vector<std::string>*) = nullptr;
  std::string error;
};

// Loaded once, the first time a GIS file is opened, and kept: GDAL keeps its
// drivers registered for the life of the process.
const GisModule& Module() {
  static const GisModule module = LoadModuleEntries<GisModule>(
      kModuleName, "GIS files need", "the GIS module",
      [](const ProgramModule& so, GisModule& m) {
        return so.Find(m.readFile, "KluxGisReadFile") && so.Find(m.listLayers, "KluxGisListLayers") &&
               so.Find(m.extensions, "KluxGisExtensions");
      },
      kGdalLibraries);
  return module;
}

}  // namespace

GisLayerList ListGisLayers(const std::string& hostPath, GisWait& wait) {
  GisLayerList list;
  const GisModule& m = Module();
  if (!m.listLayers) {
    list.Error = m.error;
    return list;
  }
  m.listLayers(&hostPath, &wait, &list);
  return list;
}

const std::vector<std::string>& GisFileExtensions() {
  static const std::vector<std::string> extensions = [] {
    std::vector<std::string> found;
    const GisModule& m = Module();
    if (m.extensions) m.extensions(&found);
    if (found.empty()) found = FallbackGisExtensions();
    return found;
  }();
  return extensions;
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
