// Reading the default world map: the whole file, every class selected, and
// with only the coastlines selected (the other records are skipped).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "mapdata/class_coded_reader.h"

namespace {

// Read once on first use. A missing or unreadable file gives an empty vector, which both
// benchmarks check for before timing.
const std::vector<uint8_t>& DefaultMap() {
  static const std::vector<uint8_t> bytes = [] {
    std::ifstream in(std::string(KLUX_SOURCE_DIR) + "/data/KLUX4.MAP", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// Touches every point so that nothing is optimised away.
struct SumSink : klux::BoundaryPointSink {
  int64_t sum = 0;
  bool Point(const klux::BoundaryPoint& p) override {
    sum += p.Lat ^ p.Lon;
    return true;
  }
  // Never asks the reader to stop. Adding the counter makes the progress calls count as work too.
  bool KeepReading(int32_t counter) override {
    sum += counter;
    return true;
  }
};

void ReadFromMemory(benchmark::State& state) {
  const auto& bytes = DefaultMap();
  if (bytes.empty()) {
    state.SkipWithError("data/KLUX4.MAP missing");
    return;
  }
  // The second registration passes mask 2 in place of every class, so the reader passes over the
  // records of the other classes.
  const auto mask = int16_t(state.range(0));
  for (auto _ : state) {
    SumSink sink;
    auto result = klux::ReadClassCoded(std::span<const uint8_t>(bytes), mask, sink);
    benchmark::DoNotOptimize(sink.sum);
    benchmark::DoNotOptimize(result.Records);
  }
  // The whole file's size is counted even when the mask skips records, so both masks report
  // throughput over the same bytes.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(ReadFromMemory)->Arg(klux::AllClassesMask)->Arg(2);

void ReadFromStream(benchmark::State& state) {
  const auto& bytes = DefaultMap();
  if (bytes.empty()) {
    state.SkipWithError("data/KLUX4.MAP missing");
    return;
  }
  // The copy is made once, outside the loop. Each iteration builds a fresh stream so that the
  // reader starts at byte zero, and that setup is timed with the read.
  const std::string text(bytes.begin(), bytes.end());
  for (auto _ : state) {
    std::istringstream in(text, std::ios::binary);
    SumSink sink;
    auto result = klux::ReadClassCoded(in, klux::AllClassesMask, sink);
    benchmark::DoNotOptimize(sink.sum);
    benchmark::DoNotOptimize(result.Records);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(ReadFromStream);

}  // namespace
