#pragma once
// A GIS file of a boundary file slot read into the shared per-point step at
// full precision, and the window that reports a file GDAL cannot read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dialog_layout.h"
#include "mapdata/gis_file_reader.h"
#include "mapdata/point_handler.h"

namespace klux {

// Reads the file at `hostPath` (every layer not in `hiddenLayers`) into the
// handler. The handler's own counter stays still: the file's counter counts
// features, and `keepReading` is asked at every 100th (false stops).
GisReadResult ReadGisIntoHandler(const std::string& hostPath, const std::vector<std::string>& hiddenLayers,
                                 BoundaryPointHandler& handler,
                                 const std::function<bool(int32_t)>& keepReading);

// The texts of the file error window for a GIS file that cannot be read:
// its DOS name and GDAL's reason on up to three lines.
MessageList GisFileErrorMessage(const std::string& dosName, const std::string& reason);

}  // namespace klux
