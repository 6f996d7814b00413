#include "mapdata/simple_point_readers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "core/numeric.h"
#include "mapdata/basic_numbers.h"

namespace klux {
namespace {

constexpr int32_t kCounterStep = 100;
constexpr int32_t kSecondsPerHundredth = 36;
constexpr uint8_t kCtrlZ = 0x1A;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kMpsLineMark = 1;

// Counts each point, starts its line where it begins one, and shows the
// counter before every 100th is delivered.
class PointCounter {
 public:
  explicit PointCounter(BoundaryPointSink& sink) : sink_(sink) {}
  bool Deliver(ArcSecond lat, ArcSecond lon, bool startsLine) {
    if (counter_ == INT32_MAX) return false;
    ++counter_;
    BoundaryPoint point;
    point.Lat = lat;
    point.Lon = lon;
    point.StartsLine = startsLine;
    point.RecordNumber = counter_;
    if (startsLine) sink_.StartLine(point);
    if (counter_ % kCounterStep == 0 && !sink_.KeepReading(counter_)) return false;
    return sink_.Point(point);
  }
  BoundaryReadResult Finish(BoundaryReadEnd end) const { return {end, counter_}; }

 private:
  BoundaryPointSink& sink_;
  int32_t counter_ = 0;
};

int16_t Word(const uint8_t* b) { return int16_t(uint16_t(b[0] | (b[1] << 8))); }

float Single(const uint8_t* b) {
  const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<float>(bits);
#else
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
#endif
}

// The text a DOS program reads: everything before the first Ctrl-Z.
std::string_view TextOf(std::span<const uint8_t> bytes) {
  const size_t end = size_t(std::find(bytes.begin(), bytes.end(), kCtrlZ) - bytes.begin());
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), end);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Passes over one line end: CR LF, LF or CR.
void SkipLineEnd(std::string_view text, size_t& pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  else if (pos < text.size() && text[pos] == '\n') {
    ++pos;
    return;
  } else {
    return;
  }
  if (pos < text.size() && text[pos] == '\n') ++pos;
}

// One text item of a data list: leading blanks skipped, up to a comma or the
// end of the line, both passed over; trailing blanks dropped.
std::string_view NextTextItem(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;
  std::string_view item = text.substr(start, pos - start);
  while (!item.empty() && IsBlank(item.back())) item.remove_suffix(1);
  if (pos < text.size() && text[pos] == ',') ++pos;
  else SkipLineEnd(text, pos);
  return item;
}

bool OnlySeparatorsLeft(std::string_view text, size_t pos) {
  for (; pos < text.size(); ++pos)
    if (!IsBlank(text[pos]) && !IsLineEnd(text[pos])) return false;
  return true;
}

// One numeric item of a data list; false when the text ends before it.
bool NextNumber(std::string_view text, size_t& pos, double& value) {
  while (pos < text.size() && (IsBlank(text[pos]) || IsLineEnd(text[pos]))) ++pos;
  if (pos == text.size()) return false;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != ',' && !IsBlank(text[pos]) && !IsLineEnd(text[pos])) ++pos;
  value = LeadingNumber(text.substr(start, pos - start));
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && text[pos] == ',') ++pos;
  return true;
}

}  // namespace

BoundaryReadResult ReadBinPoints(std::span<const uint8_t> data, BoundaryPointSink& sink) {
  PointCounter points(sink);
  size_t pos = 0;
  for (;;) {
    if (pos == data.size()) return points.Finish(BoundaryReadEnd::EndOfFile);
    if (data.size() - pos < 2) return points.Finish(BoundaryReadEnd::Truncated);
    const int16_t pen = Word(data.data() + pos);
    if (pen == 0) return points.Finish(BoundaryReadEnd::EndMarker);
    if (data.size() - pos < 6) return points.Finish(BoundaryReadEnd::Truncated);
    const ArcSecond lon = ArcSecond(Word(data.data() + pos + 2)) * kSecondsPerHundredth;
    const ArcSecond lat = ArcSecond(Word(data.data() + pos + 4)) * kSecondsPerHundredth;
    pos += 6;
    if (!points.Deliver(lat, lon, pen == kBinLineStart)) return points.Finish(BoundaryReadEnd::Stopped);
  }
}

BoundaryReadResult ReadMpsPoints(std::span<const uint8_t> data, BoundaryPointSink& sink) {
  PointCounter points(sink);
  size_t pos = 0;
  bool lineStartPending = true;
  for (;;) {
    if (pos == data.size()) return points.Finish(BoundaryReadEnd::EndOfFile);
    if (data.size() - pos < 8) return points.Finish(BoundaryReadEnd::Truncated);
    const ArcSecond lat = DegreesToArcSeconds(Single(data.data() + pos));
    const ArcSecond lon = DegreesToArcSeconds(Single(data.data() + pos + 4));
    pos += 8;
    const bool startsLine = lineStartPending;
    lineStartPending = false;
    // The tail's mark belongs to the next record, even when this one is
    // itself the start of a line.
    while (pos < data.size()) {
      const uint8_t b = data[pos++];
      if (b == kMpsLineMark) lineStartPending = true;
      if (b == kLineFeed) break;
    }
    if (!points.Deliver(lat, lon, startsLine)) return points.Finish(BoundaryReadEnd::Stopped);
  }
}

BoundaryReadResult ReadMp1Points(std::span<const uint8_t> bytes, BoundaryPointSink& sink) {
  const std::string_view text = TextOf(bytes);
  PointCounter points(sink);
  size_t pos = 0;
  bool lineStartPending = true;
  while (pos < text.size()) {
    const std::string_view item = NextTextItem(text, pos);
    const bool numberFirst = !item.empty() && (item[0] == '-' || (item[0] >= '0' && item[0] <= '9'));
    const size_t blank = item.find_first_of(" \t");
    if (!numberFirst || blank == std::string_view::npos) {
      lineStartPending = true;
      continue;
    }
    const ArcSecond lat = DegreesToArcSeconds(LeadingNumber(item.substr(0, blank)));
    const ArcSecond lon = DegreesToArcSeconds(LeadingNumber(item.substr(blank + 1)));
    const bool startsLine = lineStartPending;
    lineStartPending = false;
    if (!points.Deliver(lat, lon, startsLine)) return points.Finish(BoundaryReadEnd::Stopped);
  }
  return points.Finish(BoundaryReadEnd::EndOfFile);
}

BoundaryReadResult ReadPenPointText(std::span<const uint8_t> bytes, BoundaryPointSink& sink) {
  const std::string_view text = TextOf(bytes);
  PointCounter points(sink);
  size_t pos = 0;
  for (;;) {
    double pen = 0, lat = 0, lon = 0;
    if (!NextNumber(text, pos, pen) || !NextNumber(text, pos, lat) || !NextNumber(text, pos, lon))
      return points.Finish(BoundaryReadEnd::PastEnd);
    if (!points.Deliver(DegreesToArcSeconds(lat), DegreesToArcSeconds(lon), nint(pen) != 0))
      return points.Finish(BoundaryReadEnd::Stopped);
    if (OnlySeparatorsLeft(text, pos)) return points.Finish(BoundaryReadEnd::EndOfFile);
  }
}

}  // namespace klux
