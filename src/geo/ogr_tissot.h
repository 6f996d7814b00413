#pragma once
// The indicatrices as features of a GeoPackage or GeoJSON export: a polygon
// each with its distortion as attributes. Its own file so that the map's
// sink only asks for it at the end.
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <string>

#include "model/map_design.h"

namespace klux {

struct TissotTarget {
  GDALDatasetH Dataset = nullptr;
  // GeoJSON's one collection, whose "layer" field names each feature's
  // layer; null for a GeoPackage, which gets a layer "tissot".
  OGRLayerH Collection = nullptr;
  OGRSpatialReferenceH Srs = nullptr;  // the GeoPackage's layers'
  // A GeoPackage's longitudes and latitudes to its coordinates, through
  // PROJ: each ellipse is placed where PROJ puts its intersection, as the
  // graticule's lines are.
  OGRCoordinateTransformationH LonLatToMap = nullptr;
  const MapDesign* Design = nullptr;
  std::string Color;  // "#rrggbb"
};

// Writes the features; "" or what failed, in our words.
std::string WriteTissotFeatures(const TissotTarget& target);

}  // namespace klux
