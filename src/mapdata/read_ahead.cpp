#include "mapdata/read_ahead.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#if KLUX_READ_AHEAD_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace klux {

// The sink calls of one hand-over, in order; a Points call takes the next
// Value points of Points.
struct SinkCallBatch {
  enum class Call : uint8_t { Points, EndLine, CounterTick };
  struct Entry {
    Call What;
    int32_t Value;  // the number of points, or the record counter
  };
  // A batch not yet full has room for a whole run more.
  explicit SinkCallBatch(const ReadAheadSizes& sizes)
      : Points(std::make_unique<PathPoint[]>(sizes.BatchPoints + SinkCallRecorder::kLongestRun)),
        PointRoom(sizes.BatchPoints + SinkCallRecorder::kLongestRun) {
    Calls.reserve(sizes.BatchCalls);
  }
  // The points are copied as the bytes they are: copied point by point
  // (they are not trivial types), they were half the cost of the hand-over.
  void Add(std::span<const PathPoint> run) {
    static_assert(std::is_trivially_copyable_v<PathPoint>);
    if (PointRoom - PointCount < run.size()) Grow(run.size());
    std::memcpy(Points.get() + PointCount, run.data(), run.size_bytes());
    PointCount += run.size();
    Calls.push_back({Call::Points, int32_t(run.size())});
  }
  void Clear() {
    Calls.clear();
    PointCount = 0;
  }
  std::vector<Entry> Calls;
  std::unique_ptr<PathPoint[]> Points;
  size_t PointCount = 0, PointRoom = 0;

 private:
  // Only for a run longer than the boundary pass makes.
  void Grow(size_t more) {
    const size_t room = PointCount + std::max(more, PointRoom);
    auto points = std::make_unique<PathPoint[]>(room);
    std::memcpy(points.get(), Points.get(), PointCount * sizeof(PathPoint));
    Points = std::move(points);
    PointRoom = room;
  }
};

#if KLUX_READ_AHEAD_THREADS
// The batches between the two threads, handed over whole under one lock:
// a batch at a time, never a point at a time. The reading thread fills them
// in turn, the drawing thread empties them in the same turn.
class ReadAheadRing {
 public:
  explicit ReadAheadRing(const ReadAheadSizes& sizes) {
    for (size_t i = 0; i < std::max<size_t>(sizes.Batches, 2); ++i) batches_.emplace_back(sizes);
  }

  // The reading side: the next batch to fill, once the drawing side has
  // emptied it; nullptr once the drawing side has stopped.
  SinkCallBatch* NextToFill() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || filled_ - emptied_ < batches_.size(); });
    return stopped_ ? nullptr : &batches_[filled_ % batches_.size()];
  }
  void Filled() {
    {
      std::lock_guard lock(mutex_);
      ++filled_;
    }
    changed_.notify_all();
  }
  // Nothing more will be filled.
  void Finish() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
  }
  // Read between the hand-overs, so that the reading stops soon after the
  // drawing did, even while it fills a batch slowly.
  bool StopAsked() const { return stopAsked_.load(std::memory_order_relaxed); }

  // The drawing side: the next batch filled, or nullptr after the last.
  SinkCallBatch* NextToEmpty() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || filled_ > emptied_; });
    return filled_ > emptied_ ? &batches_[emptied_ % batches_.size()] : nullptr;
  }
  void Emptied(SinkCallBatch& batch) {
    batch.Clear();
    {
      std::lock_guard lock(mutex_);
      ++emptied_;
    }
    changed_.notify_all();
  }
  // The drawing side takes nothing more.
  void Stop() {
    stopAsked_.store(true, std::memory_order_relaxed);
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::vector<SinkCallBatch> batches_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t filled_ = 0, emptied_ = 0;
  bool finished_ = false, stopped_ = false;
  std::atomic<bool> stopAsked_{false};
};
#else
// Without threads: the one batch is drawn as soon as it is full.
class ReadAheadRing {
 public:
  explicit ReadAheadRing(const ReadAheadSizes& sizes) : batch_(sizes) {}
  void DrawWith(std::function<bool(const SinkCallBatch&)> draw) { draw_ = std::move(draw); }
  SinkCallBatch* NextToFill() { return stopped_ ? nullptr : &batch_; }
  void Filled() {
    // Emptied even when the drawing throws, so that nothing is drawn twice.
    struct Emptied {
      SinkCallBatch& batch;
      ~Emptied() { batch.Clear(); }
    } emptied{batch_};
    if (!draw_(batch_)) stopped_ = true;
  }
  bool StopAsked() const { return stopped_; }
  bool Stopped() const { return stopped_; }

 private:
  SinkCallBatch batch_;
  std::function<bool(const SinkCallBatch&)> draw_;
  bool stopped_ = false;
};
#endif

namespace {

// Makes a batch's calls to the sink; false when keepReading stopped it at a
// counter tick.
bool Replay(const SinkCallBatch& batch, MapSink& sink, const std::function<bool(int32_t)>& keepReading,
            int32_t& stoppedAt) {
  const PathPoint* points = batch.Points.get();
  for (const SinkCallBatch::Entry& call : batch.Calls) {
    switch (call.What) {
      case SinkCallBatch::Call::Points:
        sink.Points(std::span<const PathPoint>(points, size_t(call.Value)));
        points += call.Value;
        break;
      case SinkCallBatch::Call::EndLine:
        sink.EndLine();
        break;
      case SinkCallBatch::Call::CounterTick:
        if (!keepReading(call.Value)) {
          stoppedAt = call.Value;
          return false;
        }
        break;
    }
  }
  return true;
}

}  // namespace

SinkCallRecorder::SinkCallRecorder(ReadAheadRing& ring, const ReadAheadSizes& sizes) : ring_(ring), sizes_(sizes) {}
SinkCallRecorder::~SinkCallRecorder() = default;

SinkCallBatch* SinkCallRecorder::NextBatch() {
  if (stopped_) return nullptr;
  current_ = ring_.NextToFill();
  if (!current_) stopped_ = true;
  return current_;
}

inline SinkCallBatch* SinkCallRecorder::Current() { return current_ ? current_ : NextBatch(); }

void SinkCallRecorder::HandOver() {
  ring_.Filled();
  current_ = nullptr;
  if (ring_.StopAsked()) stopped_ = true;
}

inline bool SinkCallRecorder::Recorded(SinkCallBatch& batch) {
  if (batch.Calls.size() >= sizes_.BatchCalls || batch.PointCount >= sizes_.BatchPoints) HandOver();
  return !stopped_;
}

bool SinkCallRecorder::Points(std::span<const PathPoint> run) {
  SinkCallBatch* batch = Current();
  if (!batch) return false;
  batch->Add(run);
  return Recorded(*batch);
}

bool SinkCallRecorder::EndLine() {
  SinkCallBatch* batch = Current();
  if (!batch) return false;
  batch->Calls.push_back({SinkCallBatch::Call::EndLine, 0});
  return Recorded(*batch);
}

bool SinkCallRecorder::CounterTick(int32_t recordCounter) {
  // Between the hand-overs too, so that a slow reading stops soon.
  if (ring_.StopAsked()) {
    stopped_ = true;
    current_ = nullptr;
  }
  SinkCallBatch* batch = Current();
  if (!batch) return false;
  batch->Calls.push_back({SinkCallBatch::Call::CounterTick, recordCounter});
  return Recorded(*batch);
}

void SinkCallRecorder::Close() {
  if (current_ && !current_->Calls.empty()) ring_.Filled();
  current_ = nullptr;
  stopped_ = true;
}

ReadAheadSizes ReadAheadSizesFromEnvironment() {
  ReadAheadSizes sizes;
  if (const char* text = std::getenv(kReadAheadFromVariable)) {
    const std::string_view s(text);
    uint64_t bytes = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), bytes);
    if (ec == std::errc() && end == s.data() + s.size()) sizes.FromBytes = bytes;
  }
  return sizes;
}

bool ReadsAhead(const ReadAheadSizes& sizes, std::optional<uint64_t> fileSize) {
  if (!kReadAheadThreads || !fileSize || *fileSize < sizes.FromBytes) return false;
#if KLUX_READ_AHEAD_THREADS
  // One processor would take turns at both halves, and lose the hand-overs.
  static const bool secondProcessor = std::thread::hardware_concurrency() != 1;
  return secondProcessor;
#else
  return false;
#endif
}

BoundaryReadResult ReadAhead(const ReadAheadSizes& sizes,
                             const std::function<BoundaryReadResult(SinkCallRecorder&)>& read, MapSink& sink,
                             const std::function<bool(int32_t)>& keepReading) {
  ReadAheadRing ring(sizes);
  SinkCallRecorder recorder(ring, sizes);
  int32_t stoppedAt = 0;
#if KLUX_READ_AHEAD_THREADS
  BoundaryReadResult result;
  std::exception_ptr failure;
  std::thread reading([&] {
    try {
      result = read(recorder);
    } catch (...) {
      failure = std::current_exception();
    }
    recorder.Close();
    ring.Finish();
  });
  // However this thread leaves, the reading is told to stop and waited for.
  struct StopAndJoin {
    ReadAheadRing& ring;
    std::thread& thread;
    ~StopAndJoin() {
      ring.Stop();
      thread.join();
    }
  };
  bool stopped = false;
  {
    StopAndJoin stopAndJoin{ring, reading};
    while (SinkCallBatch* batch = ring.NextToEmpty()) {
      stopped = !Replay(*batch, sink, keepReading, stoppedAt);
      ring.Emptied(*batch);
      if (stopped) break;
    }
  }
  if (stopped) return BoundaryReadResult{.End = BoundaryReadEnd::Stopped, .Records = stoppedAt};
  if (failure) std::rethrow_exception(failure);
  return result;
#else
  ring.DrawWith([&](const SinkCallBatch& batch) { return Replay(batch, sink, keepReading, stoppedAt); });
  BoundaryReadResult result;
  try {
    result = read(recorder);
  } catch (...) {
    // What was recorded before the throw is drawn first, as with threads.
    recorder.Close();
    throw;
  }
  recorder.Close();
  if (ring.Stopped()) return BoundaryReadResult{.End = BoundaryReadEnd::Stopped, .Records = stoppedAt};
  return result;
#endif
}

}  // namespace klux
