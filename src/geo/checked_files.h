// The files GDAL writes for us go through a file system of ours that sees
// every byte: GDAL's GeoJSON driver goes on after a failed write, and
// SQLite tells a full disk and a file-size limit apart from neither. What
// the system said is kept, so that a failure is reported by its real reason.
#pragma once
#include <string>

namespace klux {

// The name under which GDAL reaches the host file `path` through our file
// system ("/vsiklux/" + path); the file system is installed the first time.
std::string CheckedPath(const std::string& path);

// For a file a library wrote without us (GDAL's GeoTIFF) and failed: why
// the file cannot grow, found by trying, or "" when it can. The file is
// spoilt for anything but removal.
std::string WhyWritesFail(const std::string& path);

// What the system said of the first write, open, flush or close that failed
// through our file system since this scope began; "" while all is well. One
// scope at a time: the renderer writes one file.
class CheckedWrites {
 public:
  CheckedWrites();
  CheckedWrites(const CheckedWrites&) = delete;
  CheckedWrites& operator=(const CheckedWrites&) = delete;
  std::string Failure() const;
};

}  // namespace klux
