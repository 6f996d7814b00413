// The printer streams of a full VGA map area, at the default 6-inch width,
// on each printer: every pin or dot reads the screen back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "output/dot_matrix.h"
#include "output/laser.h"

namespace klux {
namespace {

// A map area with a grid of lines every 40 pixels and a diagonal, so the
// blocks have ink to find.
ScreenRaster GridScreen(std::vector<uint8_t>& pixels) {
  constexpr int kWidth = 640, kHeight = 462;
  pixels.assign(size_t(kWidth * kHeight), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (x % 40 == 0 || y % 40 == 0 || x == y) pixels[size_t(y * kWidth + x)] = 15;
  ScreenRaster s;
  s.MaxX = kWidth - 1;
  s.MapAreaHeight = kHeight - 1;
  s.Background = 0;
  s.Color = [&pixels](int x, int y) { return int(pixels[size_t(y * kWidth + x)]); };
  return s;
}

class CountingSink : public PrintSink {
 public:
  bool Send(std::string_view bytes) override {
    count += bytes.size();
    return true;
  }
  bool KeepGoing(int32_t) override { return true; }
  size_t count = 0;
};

void BM_DotMatrix(benchmark::State& state, PrinterKind kind, PrintBox box) {
  std::vector<uint8_t> pixels;
  const ScreenRaster screen = GridScreen(pixels);
  for (auto _ : state) {
    CountingSink sink;
    SendDotMatrixPrint(kind, box, screen, sink);
    benchmark::DoNotOptimize(sink.count);
  }
}
BENCHMARK_CAPTURE(BM_DotMatrix, NinePin, PrinterKind::Epson9Pin, PrintBox{156, 713, 935, 720});
BENCHMARK_CAPTURE(BM_DotMatrix, TwentyFourPin, PrinterKind::Epson24Pin, PrintBox{234, 594, 779, 1080});
// A 2-inch map: about three screen columns and rows to each dot.
BENCHMARK_CAPTURE(BM_DotMatrix, TwentyFourPinSmall, PrinterKind::Epson24Pin, PrintBox{234, 594, 260, 360});

void BM_Laser(benchmark::State& state) {
  std::vector<uint8_t> pixels;
  const ScreenRaster screen = GridScreen(pixels);
  for (auto _ : state) {
    CountingSink sink;
    SendLaserPrint({390, 990, 1299, 1800}, screen, sink);
    benchmark::DoNotOptimize(sink.count);
  }
}
BENCHMARK(BM_Laser);

}  // namespace
}  // namespace klux
