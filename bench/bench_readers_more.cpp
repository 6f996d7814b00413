// The packed, fixed-record and pen-point text readers on synthetic files of
// world size: a packed file read whole and for a small window (most segments
// passed over by their box), a GRF file with most lines skipped by feature,
// and a pen-point text file of 100000 records.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "mapdata/fixed_record_reader.h"
#include "mapdata/packed_segment_reader.h"
#include "mapdata/simple_point_readers.h"

namespace {

using namespace klux;

// Same sink as the class-coded benchmark: it folds every point into sum and never stops the
// reader.
struct SumSink : BoundaryPointSink {
  int64_t sum = 0;
  bool Point(const BoundaryPoint& p) override {
    sum += p.Lat ^ p.Lon;
    return true;
  }
  bool KeepReading(int32_t counter) override {
    sum += counter;
    return true;
  }
};

// 5000 segments of 200 points spread over the globe.
const std::vector<uint8_t>& PackedWorld() {
  // Each segment is three bytes 1, 2, 0, then a start position, a corner 6 degrees further east
  // and north, the start again, and 199 pairs of byte 100. That makes 422 bytes per segment and 2
  // 110 000 in all. For s = 1, lat = −79 and lon = −163, stored as −81 and −1 because C++ division
  // truncates toward zero. Starting latitudes run over −80..79 and longitudes over −170..169.
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b;
    for (int s = 0; s < 5000; ++s) {
      const int lat = s % 160 - 80, lon = (s * 7) % 340 - 170;
      const int8_t lonBytes[4] = {int8_t(lon / 2), int8_t(lon % 2), 0, 0};
      const int8_t latBytes[3] = {int8_t(lat), 0, 0};
      const int8_t eastBytes[4] = {int8_t((lon + 6) / 2), int8_t((lon + 6) % 2), 0, 0};
      const int8_t northBytes[3] = {int8_t(lat + 6), 0, 0};
      b.push_back(1), b.push_back(2), b.push_back(0);
      for (int8_t v : lonBytes) b.push_back(uint8_t(v));
      for (int8_t v : latBytes) b.push_back(uint8_t(v));
      for (int8_t v : eastBytes) b.push_back(uint8_t(v));
      for (int8_t v : northBytes) b.push_back(uint8_t(v));
      for (int8_t v : lonBytes) b.push_back(uint8_t(v));
      for (int8_t v : latBytes) b.push_back(uint8_t(v));
      for (int i = 1; i < 200; ++i) b.push_back(100), b.push_back(100);
    }
    return b;
  }();
  return bytes;
}

void PackedWhole(benchmark::State& state) {
  PackedCodeSelection all;
  all.fill(true);
  // Window values are in arcseconds, 3600 to the degree; for example, 90 × 3600 = 324000.
  const MapWindow world{90 * 3600, -90 * 3600, -180 * 3600, 360 * 3600, true};
  for (auto _ : state) {
    SumSink sink;
    ReadPackedSegments(PackedWorld(), world, all, sink);
    benchmark::DoNotOptimize(sink.sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(PackedWorld().size()));
}

void PackedSmallWindow(benchmark::State& state) {
  PackedCodeSelection all;
  all.fill(true);
  // This window holds only a small part of the segments' spread. No byte count is set here, so
  // only the time compares with the whole read.
  const MapWindow europe{60 * 3600, 35 * 3600, -10 * 3600, 40 * 3600, false};
  for (auto _ : state) {
    SumSink sink;
    ReadPackedSegments(PackedWorld(), europe, all, sink);
    benchmark::DoNotOptimize(sink.sum);
  }
}

// 2000 lines of 50 records; one line in ten has a checked feature.
const std::vector<uint8_t>& GrfFile() {
  // Each line is a 20-character header followed by 50 records of 20 characters each, so the file
  // is 2 040 000 bytes. The header carries 01 on every tenth line and 02 on the others, then the
  // count 50 and 60. For i = 0 a record reads "300000N0800000W   \r\n", which fits the 32-byte
  // buffer.
  static const std::vector<uint8_t> bytes = [] {
    std::string text;
    char buf[32];
    for (int line = 0; line < 2000; ++line) {
      std::snprintf(buf, sizeof buf, "       %02d%6d   %02d", line % 10 == 0 ? 1 : 2, 50, 60);
      text += buf;
      for (int i = 0; i < 50; ++i) {
        std::snprintf(buf, sizeof buf, "%02d%02d00N%03d0000W   \r\n", 30 + i % 20, i % 60, 80 + i % 20);
        text += buf;
      }
    }
    return std::vector<uint8_t>(text.begin(), text.end());
  }();
  return bytes;
}

void GrfMostlySkipped(benchmark::State& state) {
  // Only one entry of the 81 is set; all the others stay zero.
  std::array<int16_t, 81> dlg{};
  dlg[58] = -1;  // 6001 checked, 6002 not
  const MapWindow world{90 * 3600, -90 * 3600, -180 * 3600, 360 * 3600, true};
  for (auto _ : state) {
    SumSink sink;
    ReadFixedRecords(GrfFile(), FixedRecordKind::Grf, dlg, world, sink);
    benchmark::DoNotOptimize(sink.sum);
  }
}

void PenPointText(benchmark::State& state) {
  // Each record is "pen, lat, lon\r\n". The pen is 1 on every 50th record and 0 otherwise, and
  // std::to_string writes six decimals, so record 0 is "1, -60.000000, -170.000000\r\n". Latitudes
  // cover −60..59.9 and longitudes −170..169.9.
  static const std::vector<uint8_t> bytes = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i)
      text += std::to_string(i % 50 == 0) + ", " + std::to_string(-60 + (i % 1200) / 10.0) + ", " +
              std::to_string(-170 + (i % 3400) / 10.0) + "\r\n";
    return std::vector<uint8_t>(text.begin(), text.end());
  }();
  for (auto _ : state) {
    SumSink sink;
    ReadPenPointText(bytes, sink);
    benchmark::DoNotOptimize(sink.sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

BENCHMARK(PackedWhole)->Unit(benchmark::kMillisecond);
// The small window and the mostly skipped GRF read are reported in microseconds, the whole reads
// in milliseconds.
BENCHMARK(PackedSmallWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(GrfMostlySkipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(PenPointText)->Unit(benchmark::kMillisecond);

}  // namespace
