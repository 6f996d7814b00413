#pragma once
// A small screen of a few set pixels and a sink that keeps the printer's
// bytes, for the byte streams of the printing routines.
#include <string>
#include <utility>
#include <vector>

#include "output/screen_raster.h"

namespace klux::testing {

// A screen of (maxX + 1) x (mapAreaHeight + 1) pixels of the background 0,
// with the listed pixels in colour 15.
inline ScreenRaster SmallScreen(int maxX, int mapAreaHeight, std::vector<std::pair<int, int>> inked) {
  auto pixels = std::make_shared<std::vector<int>>(size_t((maxX + 1) * (mapAreaHeight + 1)), 0);
  for (auto [x, y] : inked) (*pixels)[size_t(y * (maxX + 1) + x)] = 15;
  ScreenRaster s;
  s.MaxX = maxX;
  s.MapAreaHeight = mapAreaHeight;
  s.Background = 0;
  s.Color = [pixels, maxX, mapAreaHeight](int x, int y) {
    // Reading outside the area would be a fault of the routine under test.
    EXPECT_TRUE(x >= 0 && x <= maxX && y >= 0 && y <= mapAreaHeight) << x << "," << y;
    if (x < 0 || x > maxX || y < 0 || y > mapAreaHeight) return 0;
    return (*pixels)[size_t(y * (maxX + 1) + x)];
  };
  return s;
}

// Keeps every byte; stops at the progress check numbered `stopAtCheck`
// (1 for the first, 0 never) or fails the send numbered `failAtSend`.
class RecordingSink : public PrintSink {
 public:
  explicit RecordingSink(int stopAtCheck = 0, int failAtSend = 0) : stopAt_(stopAtCheck), failAt_(failAtSend) {}
  bool Send(std::string_view bytes) override {
    if (++sends_ == failAt_) return false;
    bytes_ += bytes;
    return true;
  }
  bool KeepGoing(int32_t points) override {
    checks.push_back(points);
    return int(checks.size()) != stopAt_;
  }
  const std::string& Bytes() const { return bytes_; }
  std::vector<int32_t> checks;

 private:
  int stopAt_, failAt_;
  int sends_ = 0;
  std::string bytes_;
};

// Bytes written as numbers, so a test can spell out a stream.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += char(v);
  return s;
}

}  // namespace klux::testing
