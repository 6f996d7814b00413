#pragma once
// A GIS file of a boundary file slot read into the shared per-point step at
// full precision, and the window that reports a file GDAL cannot read.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dialog_layout.h"
#include "mapdata/gis_file_reader.h"
#include "mapdata/boundary_point_sink.h"

namespace klux {

// The boundary reader of the GIS formats (boundary_readers.h): GDAL opens
// the file by its host path; every layer the slot does not hide is read at
// full precision, the points carrying their degrees. The record counter
// counts features. A file GDAL cannot read ends Unreadable with its reason.
BoundaryReadResult ReadGisBoundaryFile(const std::string& hostPath, const std::vector<std::string>& hiddenLayers,
                                       BoundaryPointSink& sink);

// The texts of the file error window for a GIS file that cannot be read:
// its DOS name and GDAL's reason on up to three lines.
MessageList GisFileErrorMessage(const std::string& dosName, const std::string& reason);

}  // namespace klux
