// Between the readers and the projection: the map window, the window test and the line rules
// that decide where lines break.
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
  // Every 100th record of the reader's counter: shows the counter and polls
  // the keyboard; true when the user pressed Esc.
  virtual bool CounterTick(int32_t recordCounter) { return false; }

  // True when the point last projected, projected again as a drawn line
  // point (pen down, no line to restart), would reach no sink.
  virtual bool RepeatDrawsNothing() const { return false; }
};

// The per-point step every boundary file reader shares: the window, and
// where lines break.
class BoundaryPointHandler {
 public:
  BoundaryPointHandler(const MapWindow& window, BoundaryTarget& target)
      : window_(window), target_(target) {}

  // A new file: its plot style (1 line, 2..9 symbols); the previous point
  // is kept.
  void StartFile(int plotStyle);

  // A reader's point, in two halves: the line start of a point that begins
  // a line (the pen moves; inside the window the output's line ends and the
  // next point starts a line), then the per-point step itself. The reader
  // keeps the record counter. A point that carries degrees (a GIS file's)
  // goes through the window test, the line rules and the projection at them,
  // never rounded; the others by their arc-seconds. HandlePoint returns true,
  // the reader reads on: a stop comes at the reader's counter tick.
  void LineStart(const BoundaryPoint& point);
  bool HandlePoint(const BoundaryPoint& point);
  // After HandlePoint: the very same point again, starting no line, would
  // change nothing here, in the target or in its sinks.
  bool RepeatChangesNothing() const;

 private:
  // Coordinate is int32_t for whole arc-seconds, double for the unrounded
  // arc-seconds of a point with degrees (projected at `fine`'s degrees).
  template <class Coordinate>
  void LineStartAt(Coordinate lat, Coordinate lon);
  template <class Coordinate>
  bool HandleAt(Coordinate lat, Coordinate lon, bool startsLine, const BoundaryPoint* fine);

  MapWindow window_;
  BoundaryTarget& target_;
  int plotStyle_ = kStyleLine;
  int penState_ = 0;
  int restartLine_ = 0;
  bool previousInWindow_ = false;
  double previousLon_ = 0;  // whole arc-seconds are exact in a double
  bool projectedLast_ = false;  // the last point went to the target
};

}  // namespace klux
