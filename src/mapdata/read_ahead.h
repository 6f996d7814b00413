#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <span>

#include "mapdata/boundary_point_sink.h"
#include "output/map_sink.h"

namespace klux {

// A browser page built without threads reads every file on the one thread
// it has.
#ifndef KLUX_READ_AHEAD_THREADS
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define KLUX_READ_AHEAD_THREADS 0
#else
#define KLUX_READ_AHEAD_THREADS 1
#endif
#endif
inline constexpr bool kReadAheadThreads = KLUX_READ_AHEAD_THREADS;

// When a boundary file is read on a second thread, and how much of its
// output is handed over at a time.
struct ReadAheadSizes {
  // A file of this many bytes or more is read, decoded and projected on a
  // second thread while this one draws. None is, unless the variable below
  // asks: on the two-core machine of the benchmarks, the all-points world
  // took a fifth more CPU time that way for a twentieth less wall-clock
  // time (the drawing half is only a fifth of the work), and CPU time is
  // what the program is measured by first.
  uint64_t FromBytes = UINT64_MAX;
  // One hand-over holds about this many sink calls and points (a run of
  // points never splits)...
  size_t BatchCalls = 4096;
  size_t BatchPoints = 8192;
  // ...and this many hand-overs exist: one being drawn, the others being
  // filled or waiting.
  size_t Batches = 3;
};

// Sets FromBytes (a whole number of bytes): the tests of whole runs read
// their small files ahead with 0, and the benchmarks measure reading ahead
// with it.
inline constexpr const char* kReadAheadFromVariable = "KLUX_TEST_READ_AHEAD_FROM";
// The sizes, with FromBytes from that variable when it is set.
ReadAheadSizes ReadAheadSizesFromEnvironment();

// True when a file of this size is read ahead: from FromBytes on, where
// threads exist and the machine has a second processor to run one.
bool ReadsAhead(const ReadAheadSizes& sizes, std::optional<uint64_t> fileSize);

class ReadAheadRing;
struct SinkCallBatch;

// The reading thread's side: the sink calls of the boundary pass, in the
// order it makes them, kept for the drawing thread. Each call returns false
// once the drawing thread has stopped (Esc, a failed output): the reading
// should stop then, as what it records is thrown away.
class SinkCallRecorder {
 public:
  // The most points one Points call takes (the boundary pass's runs).
  static constexpr size_t kLongestRun = 128;

  SinkCallRecorder(ReadAheadRing& ring, const ReadAheadSizes& sizes);
  ~SinkCallRecorder();
  bool Points(std::span<const PathPoint> run);
  bool EndLine();
  bool CounterTick(int32_t recordCounter);
  bool Stopped() const { return stopped_; }
  // Hands over what is left; nothing is recorded after it.
  void Close();

 private:
  // The batch being filled; nullptr once the drawing has stopped.
  SinkCallBatch* Current();
  SinkCallBatch* NextBatch();
  // Hands the batch over when it is full; false once the drawing has
  // stopped.
  bool Recorded(SinkCallBatch& batch);
  void HandOver();

  ReadAheadRing& ring_;
  const ReadAheadSizes& sizes_;
  SinkCallBatch* current_ = nullptr;
  bool stopped_ = false;
};

// Runs `read` on a second thread, where it records the sink calls of one
// boundary file, and makes those calls to `sink` here, in the same order and
// with the same runs of points. At each counter tick `keepReading` is asked
// here, as the reading would have asked it; false ends the reading there:
// nothing recorded after the tick reaches the sink, the second thread is
// stopped and waited for, and the result's end is Stopped. Otherwise the
// result is `read`'s, after every call it recorded; what `read` throws is
// thrown here at that point too. No thread is left running on any way out,
// an exception from the sink or from keepReading included. Without threads
// the same runs on this thread, a batch drawn as soon as it is full.
BoundaryReadResult ReadAhead(const ReadAheadSizes& sizes,
                             const std::function<BoundaryReadResult(SinkCallRecorder&)>& read, MapSink& sink,
                             const std::function<bool(int32_t recordCounter)>& keepReading);

}  // namespace klux
