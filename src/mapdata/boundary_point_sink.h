// The points a boundary reader delivers and the sink that takes them: the one interface every
// reader writes to.
#pragma once
#include <cstdint>
#include <string>

namespace klux {

// Coordinates inside the boundary readers: whole seconds of arc, latitude
// positive north, longitude positive east.
using ArcSecond = int32_t;

// One decoded point of a boundary file, in arc-seconds as the file gives it
// (the window test comes later).
struct BoundaryPoint {
  ArcSecond Lat = 0;
  ArcSecond Lon = 0;
  bool StartsLine = false;   // the reader marks it as the first point of a line
  int32_t RecordNumber = 0;  // the record counter after this point's record
  int FeatureClass = 0;      // a class-coded file's class 1..8; 0 for none
  bool AreaRing = false;     // a point of a GIS file's polygon ring
  // A reader whose format holds more than whole arc-seconds gives the
  // degrees too: the window test, the line rules and the projection take
  // these, unrounded; Lat and Lon are only their nearest whole seconds. The
  // formats whose rules are whole seconds leave them unset.
  bool HasDegrees = false;
  double LatDegrees = 0, LonDegrees = 0;
};

// Where every boundary file reader delivers. Both calls return false to stop
// reading at once.
class BoundaryPointSink {
 public:
  virtual ~BoundaryPointSink() = default;
  // The first point of a line, before the counter ticks for its record: the
  // line is started first, so a stop at that tick still ends the line before
  // it in the output. Point follows with the same point.
  virtual void StartLine(const BoundaryPoint& point) {}
  virtual bool Point(const BoundaryPoint& point) = 0;
  // At every 100th record before that record's point is delivered, and after
  // every line or segment passed over unread: the place to show the counter
  // and poll for Esc.
  virtual bool KeepReading(int32_t recordCounter) { return true; }
  // While a library opens the file, which it cannot be stopped in: asked
  // every tenth of a second once the open has taken a quarter of one. False
  // abandons the file as Esc does.
  virtual bool KeepWaiting() { return KeepReading(0); }

  // True when the point last given to Point, given again with the very same
  // coordinates and class as a point that starts no line, would change
  // nothing: a reader may then leave such a repeat out (its record still
  // counts). A detailed file repeats most of its points, and each would
  // otherwise pass the window test, the line rules and the repeat test for
  // nothing. Asked only of a repeat, after its counter tick.
  virtual bool RepeatChangesNothing() const { return false; }
};

// The point a reader gave its sink last, so that a point that only repeats
// it can be left out where the sink says so.
class LastPointGiven {
 public:
  // True when `point` repeats the point given last (the same whole seconds
  // and class, starting no line) and the sink says the repeat would change
  // nothing: the reader then leaves it out, and only counts its record.
  // Otherwise `point` is noted as the one given.
  bool LeavesOut(const BoundaryPoint& point, const BoundaryPointSink& sink) {
    const uint64_t at = uint64_t(uint32_t(point.Lat)) << 32 | uint32_t(point.Lon);
    if (at == at_ && given_ && point.FeatureClass == featureClass_ && !point.StartsLine && !point.HasDegrees)
      [[unlikely]] {
      if (sink.RepeatChangesNothing()) return true;
    }
    at_ = at;
    featureClass_ = point.FeatureClass;
    // Degrees finer than the seconds compared here are never left out.
    given_ = !point.HasDegrees;
    return false;
  }

 private:
  uint64_t at_ = 0;
  int featureClass_ = 0;
  bool given_ = false;
};

enum class BoundaryReadEnd {
  EndMarker,  // the format's own end of data
  EndOfFile,  // the data ended where a record would begin
  Truncated,  // the data ended inside a record
  Malformed,  // a record that cannot be stepped over; nothing after it is read (error 63)
  PastEnd,    // a text record was read past the end of the file (error 62)
  Stopped,    // the sink asked to stop
  Unreadable, // the library that reads the format could not: Reason says why
  Undrawable, // the file reads, but its coordinates have no place on the map: Reason says why
};

struct BoundaryReadResult {
  BoundaryReadEnd End = BoundaryReadEnd::EndOfFile;
  int32_t Records = 0;  // the record counter at the end
  std::string Reason;   // for Unreadable and Undrawable
  // What the status line tells at the end of a file read to its end
  // ("Invalid points: 3", "Nothing to draw"); "" for nothing.
  std::string Notice;
  // How the file fell short of its format ("the last 4 bytes are not a
  // whole record", "the file is empty"), which Run passes over without a
  // word; "" for a file that did not.
  std::string CutShort;
};

}  // namespace klux
