// The recording sink the reader tests share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "mapdata/boundary_point_sink.h"

namespace klux::test {

inline constexpr int32_t kDeg = 3600;  // arc-seconds per degree

// Records everything a reader delivers, and can stop it.
struct PointRecorder : BoundaryPointSink {
  std::vector<BoundaryPoint> points;
  std::vector<int32_t> ticks;
  int32_t stopAtTick = -1;     // KeepReading returns false at this counter
  size_t stopAfterPoints = 0;  // Point returns false after this many (0: never)

  bool Point(const BoundaryPoint& p) override {
    points.push_back(p);
    return stopAfterPoints == 0 || points.size() < stopAfterPoints;
  }
  bool KeepReading(int32_t counter) override {
    ticks.push_back(counter);
    return counter != stopAtTick;
  }
  // The feature class of each point.
  std::vector<int> Classes() const {
    std::vector<int> classes;
    for (const BoundaryPoint& p : points) classes.push_back(p.FeatureClass);
    return classes;
  }
  // Indexes of the points that start lines.
  std::vector<size_t> LineStarts() const {
    std::vector<size_t> starts;
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i].StartsLine) starts.push_back(i);
    return starts;
  }
};

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace klux::test
