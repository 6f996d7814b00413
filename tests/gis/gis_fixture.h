#pragma once
// GIS boundary files made at test time with GDAL's own writers.
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace klux::test {

struct GisLayerSpec {
  std::string Name;
  int Epsg = 4326;                // 0: a layer without reference system
  std::vector<std::string> Wkt;   // one feature each; "" for a null geometry
};

// Writes `layers` to `path` with the OGR driver `driver` ("GPKG",
// "ESRI Shapefile", "GeoJSON", "KML", "GML").
inline void WriteGisFile(const std::filesystem::path& path, const std::string& driver,
                         const std::vector<GisLayerSpec>& layers) {
  GDALAllRegister();
  GDALDriver* d = GetGDALDriverManager()->GetDriverByName(driver.c_str());
  if (!d) throw std::runtime_error("no GDAL driver " + driver);
  GDALDataset* data = d->Create(path.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  if (!data) throw std::runtime_error("cannot create " + path.string());
  for (const GisLayerSpec& spec : layers) {
    OGRSpatialReference srs;
    srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (spec.Epsg) srs.importFromEPSG(spec.Epsg);
    OGRLayer* layer = data->CreateLayer(spec.Name.c_str(), spec.Epsg ? &srs : nullptr, wkbUnknown, nullptr);
    if (!layer) throw std::runtime_error("cannot create layer " + spec.Name);
    for (const std::string& wkt : spec.Wkt) {
      OGRFeature feature(layer->GetLayerDefn());
      if (!wkt.empty()) {
        OGRGeometry* g = nullptr;
        if (OGRGeometryFactory::createFromWkt(wkt.c_str(), nullptr, &g) != OGRERR_NONE)
          throw std::runtime_error("bad WKT " + wkt);
        feature.SetGeometryDirectly(g);
      }
      if (layer->CreateFeature(&feature) != OGRERR_NONE) throw std::runtime_error("cannot write " + wkt);
    }
  }
  GDALClose(data);
}

// A Zip archive of files, each under its name (a folder in it when the name
// says so), written through GDAL's /vsizip/.
inline void WriteZip(const std::filesystem::path& zip,
                     const std::vector<std::pair<std::string, std::filesystem::path>>& files) {
  for (const auto& [name, from] : files) {
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string entry = "/vsizip/" + zip.string() + "/" + name;
    VSILFILE* out = VSIFOpenL(entry.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot add " + entry);
    const bool written = VSIFWriteL(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (VSIFCloseL(out) != 0 || !written) throw std::runtime_error("cannot write " + entry);
  }
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A GeoJSON feature collection of the given geometry objects (JSON texts);
// "null" stands for a feature without geometry.
inline std::string GeoJsonOf(const std::vector<std::string>& geometries) {
  std::string text = R"({"type":"FeatureCollection","features":[)";
  for (size_t i = 0; i < geometries.size(); ++i) {
    if (i) text += ",";
    text += R"({"type":"Feature","properties":{},"geometry":)" + geometries[i] + "}";
  }
  return text + "]}";
}

// The UTM zone 33 north (EPSG:32633) position of a longitude/latitude.
inline void ToUtm33(double lon, double lat, double& x, double& y) {
  OGRSpatialReference wgs84, utm;
  wgs84.SetWellKnownGeogCS("WGS84");
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  utm.importFromEPSG(32633);
  utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRCoordinateTransformation* t = OGRCreateCoordinateTransformation(&wgs84, &utm);
  x = lon;
  y = lat;
  t->Transform(1, &x, &y);
  OGRCoordinateTransformation::DestroyCT(t);
}

}  // namespace klux::test
