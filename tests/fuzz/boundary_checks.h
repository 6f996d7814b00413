#pragma once
// A boundary point sink that checks what every reader promises.
#include <algorithm>

#include "fuzz_input.h"
#include "mapdata/boundary_point_sink.h"
#include "mapdata/point_handler.h"

namespace klux::fuzz {

struct CheckingSink : BoundaryPointSink {
  size_t stopAfterPoints = 0;  // 0: never
  size_t points = 0;
  int32_t lastRecord = 0;
  int32_t lastTick = 0;
  bool lineStarted = false;  // StartLine came for the point that follows

  void StartLine(const BoundaryPoint& p) override {
    KLUX_FUZZ_CHECK(p.StartsLine);
    lineStarted = true;
  }
  bool Point(const BoundaryPoint& p) override {
    KLUX_FUZZ_CHECK(p.StartsLine == lineStarted);
    lineStarted = false;
    KLUX_FUZZ_CHECK(p.RecordNumber >= lastRecord);
    lastRecord = p.RecordNumber;
    ++points;
    return stopAfterPoints == 0 || points < stopAfterPoints;
  }
  bool KeepReading(int32_t counter) override {
    KLUX_FUZZ_CHECK(counter >= lastTick);
    lastTick = counter;
    return true;
  }
  void CheckEnd(const BoundaryReadResult& r) const {
    KLUX_FUZZ_CHECK(r.Records >= lastRecord);
    if (stopAfterPoints && points >= stopAfterPoints) KLUX_FUZZ_CHECK(r.End == BoundaryReadEnd::Stopped);
  }
};

inline MapWindow WindowFrom(FuzzInput& in) {
  MapWindow w;
  // Windows as the program makes them, and now and then any numbers at all.
  if (in.Bool()) {
    w.NorthSec = in.Int32(), w.SouthSec = in.Int32(), w.WestSec = in.Int32(), w.EastRelSec = in.Int32();
  } else {
    const int south = in.Byte() % 181 - 90, north = std::min(90, south + 1 + in.Byte() % 180);
    const int west = in.Byte() % 361 - 180, width = 1 + in.Byte() % 360;
    w.NorthSec = north * 3600, w.SouthSec = south * 3600, w.WestSec = west * 3600, w.EastRelSec = width * 3600;
  }
  w.Wrapped = in.Bool();
  return w;
}

}  // namespace klux::fuzz
