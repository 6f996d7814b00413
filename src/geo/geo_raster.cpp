// The rendered picture as a GeoTIFF, through GDAL.
#include <bit>
#include <cstdint>
#include <mutex>

#include <cpl_string.h>
#include <gdal.h>

#include "geo/checked_files.h"
#include "geo/geo_writers.h"
#include "gis/gdal_errors.h"

namespace klux {

std::string WriteGeoTiff(const GeoRaster& raster) {
  RegisterGdalDrivers();
  GdalErrorCapture errors;
  // A failure in our words, or the system's reason when the file cannot
  // grow. The GTiff driver tells of every failed write (it is not routed
  // through our file system: that trips the leak checker of the sanitizer
  // builds at exit).
  auto reason = [&](const std::string& ours) {
    const std::string system = WhyWritesFail(raster.Path);
    return system.empty() ? ours : system;
  };
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  if (!driver) return "GDAL has no GTiff driver";
  // DEFLATE at its fastest level, in tiles: a map is mostly flat paper,
  // which packs well without a predictor (one costs twice the time and
  // gains nothing here), and tiles are what GIS tools read best.
  char** options = nullptr;
  options = CSLSetNameValue(options, "COMPRESS", "DEFLATE");
  options = CSLSetNameValue(options, "ZLEVEL", "1");
  options = CSLSetNameValue(options, "TILED", "YES");
  options = CSLSetNameValue(options, "PHOTOMETRIC", "RGB");
  options = CSLSetNameValue(options, "ALPHA", "YES");
  options = CSLSetNameValue(options, "INTERLEAVE", "PIXEL");
  GDALDatasetH dataset = GDALCreate(driver, raster.Path.c_str(), raster.Width, raster.Height, 4, GDT_Byte, options);
  CSLDestroy(options);
  if (!dataset) return reason("GDAL cannot create the GeoTIFF");
  double transform[6];
  for (int i = 0; i < 6; ++i) transform[i] = raster.Transform[size_t(i)];
  GDALSetGeoTransform(dataset, transform);
  GDALSetProjection(dataset, raster.Wkt.c_str());
  // Cairo's pixel is one native word 0xXXRRGGBB; its unused byte becomes
  // the opaque alpha, and the band map puts each byte in its band.
  const bool little = std::endian::native == std::endian::little;
  const size_t alphaByte = little ? 3 : 0;
  for (int y = 0; y < raster.Height; ++y) {
    unsigned char* row = raster.Pixels + size_t(y) * size_t(raster.Stride);
    for (int x = 0; x < raster.Width; ++x) row[size_t(x) * 4 + alphaByte] = 0xFF;
  }
  int littleBands[4] = {3, 2, 1, 4};  // B G R X
  int bigBands[4] = {4, 1, 2, 3};     // X R G B
  const CPLErr written = GDALDatasetRasterIO(dataset, GF_Write, 0, 0, raster.Width, raster.Height, raster.Pixels,
                                             raster.Width, raster.Height, GDT_Byte, 4,
                                             little ? littleBands : bigBands, 4, raster.Stride, 1);
  GDALClose(dataset);
  if (written != CE_None || errors.Failed()) return reason("GDAL could not write the GeoTIFF");
  return {};
}

}  // namespace klux
