#pragma once
// The world map's land on a grid of longitude and latitude, drawn by GDAL
// from the map file itself: what the render's fills are held to. Shared by
// the tests that read pictures back.
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace klux::test {

// The world map's land at 0.1 degree, from its shorelines and lakes drawn
// flat in longitude and latitude by GDAL: Antarctica closed through the
// south pole, the lakes cut out. Islands in lakes are lost; they are few.
class LandMask {
 public:
  LandMask() {
    GDALAllRegister();
    std::ifstream in(std::filesystem::path(KLUX_SOURCE_DIR) / "data" / "KLUX4.MAP", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    struct Ring {
      int cls;
      std::vector<std::pair<double, double>> points;
    };
    std::vector<Ring> rings;
    for (size_t i = 0; i + 6 <= bytes.size(); i += 6) {
      auto word = [&](size_t k) { return int16_t(uint8_t(bytes[i + k]) | uint8_t(bytes[i + k + 1]) << 8); };
      const int code = word(0);
      if (code == 0) break;
      if (code >= 1000) rings.push_back({code / 1000, {}});
      if (!rings.empty()) rings.back().points.push_back({word(4) / 60.0, word(2) / 60.0});
    }
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    data_.reset(mem->Create("", kWidth, kHeight, 1, GDT_Byte, nullptr));
    double transform[6] = {-180, 360.0 / kWidth, 0, 90, 0, -180.0 / kHeight};
    data_->SetGeoTransform(transform);
    for (int pass : {1, 0}) {
      std::vector<OGRGeometryH> shapes;
      for (const Ring& r : rings) {
        const bool land = r.cls == 1 || r.cls == 5, lake = r.cls == 6;
        if (!(pass == 1 ? land : lake) || r.points.size() < 3) continue;
        OGRLinearRing ring;
        for (auto [lon, lat] : r.points) ring.addPoint(lon, lat);
        // A ring that goes round the globe is closed through the pole.
        if (std::fabs(r.points.front().first - r.points.back().first) >= 359) {
          ring.addPoint(r.points.back().first, -90);
          ring.addPoint(r.points.front().first, -90);
        }
        ring.closeRings();
        auto* polygon = new OGRPolygon;
        polygon->addRing(&ring);
        shapes.push_back(OGRGeometry::ToHandle(polygon));
      }
      int band = 1;
      std::vector<double> burn(shapes.size(), pass);
      GDALRasterizeGeometries(data_.get(), 1, &band, int(shapes.size()), shapes.data(), nullptr, nullptr, burn.data(),
                              nullptr, nullptr, nullptr);
      for (OGRGeometryH g : shapes) OGR_G_DestroyGeometry(g);
    }
    std::vector<uint8_t> values(size_t(kWidth) * kHeight);
    EXPECT_EQ(data_->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, kWidth, kHeight, values.data(), kWidth, kHeight,
                                                GDT_Byte, 0, 0),
              CE_None);
    // The land cells above and left of each corner.
    sums_.assign(size_t(kWidth + 1) * (kHeight + 1), 0);
    for (int row = 0; row < kHeight; ++row)
      for (int column = 0; column < kWidth; ++column)
        sums_[size_t(row + 1) * (kWidth + 1) + size_t(column + 1)] =
            (values[size_t(row) * kWidth + size_t(column)] ? 1 : 0) + Sum(row, column + 1) + Sum(row + 1, column) -
            Sum(row, column);
  }
  // 1 land, 0 water, -1 a coast within `reach` cells (of a tenth of a degree).
  int At(double lon, double lat, int reach = 3) const { return At(lon, lat, reach, reach); }
  // The same with reaches of their own in longitude and latitude (cells):
  // the cells round the place counted through the table of sums, as a
  // reach near a pole spans every longitude.
  int At(double lon, double lat, int lonReach, int latReach) const {
    const int c = int(std::floor((lon + 180) / 360 * kWidth)), r = int(std::floor((90 - lat) / 180 * kHeight));
    const int top = std::clamp(r - latReach, 0, kHeight - 1), bottom = std::clamp(r + latReach, 0, kHeight - 1);
    long land = 0, cells = 0;
    auto count = [&](int west, int east) {  // columns west..east, within the grid
      land += Sum(bottom + 1, east + 1) - Sum(top, east + 1) - Sum(bottom + 1, west) + Sum(top, west);
      cells += long(bottom - top + 1) * (east - west + 1);
    };
    if (2 * lonReach + 1 >= kWidth) {
      count(0, kWidth - 1);
    } else {
      const int west = ((c - lonReach) % kWidth + kWidth) % kWidth, east = ((c + lonReach) % kWidth + kWidth) % kWidth;
      if (west <= east) {
        count(west, east);
      } else {
        count(west, kWidth - 1);
        count(0, east);
      }
    }
    return land == 0 ? 0 : land == cells ? 1 : -1;
  }

 private:
  static constexpr int kWidth = 3600, kHeight = 1800;
  struct Close {
    void operator()(GDALDataset* d) const { GDALClose(d); }
  };
  int32_t Sum(int row, int column) const { return sums_[size_t(row) * (kWidth + 1) + size_t(column)]; }

  std::unique_ptr<GDALDataset, Close> data_;
  std::vector<int32_t> sums_;
};

inline const LandMask& Mask() {
  static const LandMask mask;
  return mask;
}

}  // namespace klux::test
