// What the GIS reader's callers need without GDAL: which names it reads and
// how its longitudes are wrapped.
#include "mapdata/gis_file_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace klux {

bool IsGisFileName(std::string_view fileName) {
  while (!fileName.empty() && fileName.back() == ' ') fileName.remove_suffix(1);
  if (fileName.size() < 3) return false;
  std::string ext(fileName.substr(fileName.size() - 3));
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  static constexpr std::array<std::string_view, 6> kExtensions = {"SHP", "GEO", "JSO", "GPK", "KML", "GML"};
  return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

double WrapLongitude(double lonDeg) {
  if (lonDeg >= -180.0 && lonDeg <= 180.0) return lonDeg;
  double r = std::fmod(lonDeg + 180.0, 360.0);
  if (r < 0) r += 360.0;
  return r - 180.0;
}

}  // namespace klux
