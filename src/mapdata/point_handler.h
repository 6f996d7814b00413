#pragma once
#include <cstdint>

#include "mapdata/boundary_point_sink.h"
#include "model/map_design.h"
#include "model/plot_style.h"

namespace klux {

// The map window in arc-seconds, and whether longitudes wrap round the 180th
// meridian (the window crosses it or spans the globe).
struct MapWindow {
  int32_t NorthSec = 0, SouthSec = 0, WestSec = 0, EastRelSec = 0;
  bool Wrapped = false;
};
MapWindow MapWindowOf(const MapDesign& design);

// Makes the longitude relative to the western limit; true when the point lies
// inside the window (limits inclusive).
bool WindowTest(const MapWindow& window, int32_t lat, int32_t& lon);
// The same for a point of full precision, in arc-seconds that need not be
// whole.
bool WindowTest(const MapWindow& window, double lat, double& lon);

// Where the boundary points go once the line decisions are made.
class BoundaryTarget {
 public:
  virtual ~BoundaryTarget() = default;
  // Projects and draws a point (degrees, relative longitude). The target may
  // set penState to 2 (not visible) or 3 (outside the range circle), and
  // honours and clears restartLine (3: the next line point starts a line).
  virtual void Project(double latDeg, double lonRelDeg, int& penState, int& restartLine) = 0;
  // Ends the current line in the open output file, if any.
  virtual void EndOutputLine() {}
  // Every 100th record: shows the counter and polls the keyboard; true when
  // the user pressed Esc.
  virtual bool CounterTick(int32_t recordCounter) { return false; }
};

// The per-point step every boundary file reader shares: the record counter,
// Esc, the window, and where lines break.
class BoundaryPointHandler {
 public:
  BoundaryPointHandler(const MapWindow& window, BoundaryTarget& target)
      : window_(window), target_(target) {}

  // A new file: its plot style (1 line, 2..9 symbols); the counter restarts,
  // the previous point is kept.
  void StartFile(int plotStyle);
  // One coordinate record in arc-seconds. Returns false when the user pressed
  // Esc and reading must stop. A reader that keeps the record counter itself
  // (it also counts the records it skips) passes counted = false.
  bool Point(int32_t lat, int32_t lon, bool startsLine, bool counted = true);

  // The two halves of Point, for a reader whose own record counter must tick
  // between them: the line start of a record that begins a line (the pen
  // moves; inside the window the output's line ends and the next point
  // starts a line), then the per-point step itself.
  void LineStart(int32_t lat, int32_t lon);
  bool HandlePoint(int32_t lat, int32_t lon, bool startsLine, bool counted = true);

  // The same two halves for a reader's point, which keeps its own counter. A
  // point that carries degrees (a GIS file's) goes through the window test,
  // the line rules and the projection at them, never rounded; the others by
  // their arc-seconds.
  void LineStart(const BoundaryPoint& point);
  bool HandlePoint(const BoundaryPoint& point);

  int32_t RecordCounter() const { return recordCounter_; }

 private:
  // Coordinate is int32_t for whole arc-seconds, double for the unrounded
  // arc-seconds of a point with degrees (projected at `fine`'s degrees).
  template <class Coordinate>
  void LineStartAt(Coordinate lat, Coordinate lon);
  template <class Coordinate>
  bool HandleAt(Coordinate lat, Coordinate lon, bool startsLine, bool counted, const BoundaryPoint* fine);

  MapWindow window_;
  BoundaryTarget& target_;
  int plotStyle_ = kStyleLine;
  int32_t recordCounter_ = 0;
  int penState_ = 0;
  int restartLine_ = 0;
  bool previousInWindow_ = false;
  double previousLon_ = 0;  // whole arc-seconds are exact in a double
};

}  // namespace klux
