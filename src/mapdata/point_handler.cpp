// The window test and the line decisions each boundary point goes through before projection.
#include "mapdata/point_handler.h"

#include "projection/project_point.h"

namespace klux {
namespace {
constexpr int32_t kFullCircle = 1296000;  // 360 degrees
constexpr int32_t kJump = 1224000;        // 340 degrees
constexpr double kSecondsPerDegree = 3600.0;
}  // namespace

MapWindow MapWindowOf(const MapDesign& d) {
  MapWindow w;
  w.NorthSec = d.NorthSec;
  w.SouthSec = d.SouthSec;
  w.WestSec = d.WestSec;
  w.EastRelSec = d.EastRelSec;
  w.Wrapped = !(d.West < d.East);
  return w;
}

namespace {

// The window test of every point, inline in the per-point step: as a call it
// cost a fiftieth of a detailed file's whole job.
#if defined(__GNUC__)
#define KLUX_INLINE_STEP [[gnu::always_inline]] inline
#else
#define KLUX_INLINE_STEP inline
#endif

KLUX_INLINE_STEP bool InWindow(const MapWindow& w, int32_t lat, int32_t& lon) {
  // 64-bit arithmetic: a corrupt file's coordinate must not overflow here.
  int64_t rel = int64_t(lon) - w.WestSec;
  if (w.Wrapped && lon < w.WestSec) rel += kFullCircle;
  const bool inside = w.SouthSec <= lat && lat <= w.NorthSec && 0 <= rel && rel <= w.EastRelSec;
  lon = rel > INT32_MAX ? INT32_MAX : rel < INT32_MIN ? INT32_MIN : int32_t(rel);
  return inside;
}

KLUX_INLINE_STEP bool InWindow(const MapWindow& w, double lat, double& lon) {
  double rel = lon - w.WestSec;
  if (w.Wrapped && lon < w.WestSec) rel += kFullCircle;
  const bool inside = w.SouthSec <= lat && lat <= w.NorthSec && 0 <= rel && rel <= w.EastRelSec;
  lon = rel;
  return inside;
}

}  // namespace

bool WindowTest(const MapWindow& w, int32_t lat, int32_t& lon) { return InWindow(w, lat, lon); }
bool WindowTest(const MapWindow& w, double lat, double& lon) { return InWindow(w, lat, lon); }

void BoundaryPointHandler::StartFile(int plotStyle) { plotStyle_ = plotStyle; }

void BoundaryPointHandler::LineStart(const BoundaryPoint& point) {
  if (point.HasDegrees) {
    LineStartAt(point.LatDegrees * kSecondsPerDegree, point.LonDegrees * kSecondsPerDegree);
  } else {
    LineStartAt(point.Lat, point.Lon);
  }
}

bool BoundaryPointHandler::HandlePoint(const BoundaryPoint& point) {
  if (point.HasDegrees)
    return HandleAt(point.LatDegrees * kSecondsPerDegree, point.LonDegrees * kSecondsPerDegree, point.StartsLine,
                    &point);
  return HandleAt(point.Lat, point.Lon, point.StartsLine, nullptr);
}

template <class Coordinate>
void BoundaryPointHandler::LineStartAt(Coordinate lat, Coordinate lon) {
  projectedLast_ = false;
  penState_ = kPenMove;
  if (InWindow(window_, lat, lon)) {
    target_.EndOutputLine();
    restartLine_ = kRestartLine;
  }
}

template <class Coordinate>
bool BoundaryPointHandler::HandleAt(Coordinate lat, Coordinate lon, bool startsLine, const BoundaryPoint* fine) {
  const bool inWindow = InWindow(window_, lat, lon);

  bool inside = inWindow;
  bool project = false;
  if (inWindow) {
    project = true;
    if (plotStyle_ == kStyleLine) {
      if (!previousInWindow_) {
        target_.EndOutputLine();
        restartLine_ = kRestartLine;
        penState_ = kPenMove;
      } else {
        const double d = double(lon) - previousLon_;
        if (d > kJump) {
          penState_ = kPenMove;
          target_.EndOutputLine();
          restartLine_ = kRestartLine;
        } else if (-d > kJump) {
          // Going west over the window's edge: this point is dropped and the
          // next one starts the new line.
          target_.EndOutputLine();
          restartLine_ = kRestartLine;
          project = false;
        } else {
          penState_ = startsLine ? kPenMove : kPenDraw;
        }
      }
    }
    // A point with degrees keeps its latitude as the file gives it.
    if (project) target_.Project(fine ? fine->LatDegrees : lat / 3600.0, lon / 3600.0, penState_, restartLine_);
  }
  // A point behind the globe breaks the line as one beyond the range circle
  // does, so no segment is drawn across the visible disc.
  if (penState_ == kPenOutside || penState_ == kPenHidden) {
    inside = false;
    penState_ = kPenDraw;
  }
  previousInWindow_ = inside;
  previousLon_ = lon;
  projectedLast_ = project;
  return true;
}

// The same point again would find the pen down on a line inside the window,
// no jump, and the target's last projection its own: the step above would
// then set nothing that is not set already, and the target draws nothing
// for it.
bool BoundaryPointHandler::RepeatChangesNothing() const {
  return projectedLast_ && previousInWindow_ && plotStyle_ == kStyleLine && penState_ == kPenDraw &&
         restartLine_ != kRestartLine && target_.RepeatDrawsNothing();
}

}  // namespace klux
