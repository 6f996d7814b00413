// Decoding the BIN, MPS, MP1 and PRN point files, counting each point as a record.
#include "mapdata/simple_point_readers.h"

#include "mapdata/boundary_readers.h"
#include <algorithm>
#include <string>
#include <string_view>

#include "mapdata/basic_numbers.h"
#include "model/bit_cast.h"
#include "model/leading_number.h"
#include "model/numeric.h"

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
    if (given_.LeavesOut(point, sink_)) return true;
    return sink_.Point(point);
  }
  BoundaryReadResult Finish(BoundaryReadEnd end) const { return {end, counter_}; }

 private:
  BoundaryPointSink& sink_;
  int32_t counter_ = 0;
  LastPointGiven given_;
};

int16_t Word(const uint8_t* b) { return int16_t(uint16_t(b[0] | (b[1] << 8))); }

float Single(const uint8_t* b) {
  return BitCast<float>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// An item longer than this is read from its first characters; the rest is
// passed over, so a file of one endless line takes no more memory.
constexpr size_t kLongestItem = 1 << 16;

// The text a DOS program reads, a character at a time: a Ctrl-Z ends it.
class TextReader {
 public:
  explicit TextReader(ByteSource& source) : in_(source) {}
  int Peek() {
    if (ended_) return -1;
    const int c = in_.Peek();
    if (c == kCtrlZ || c < 0) {
      ended_ = true;
      return -1;
    }
    return c;
  }
  int Next() {
    const int c = Peek();
    if (c >= 0) in_.Next();
    return c;
  }
  bool AtEnd() { return Peek() < 0; }

  // Passes over one line end: CR LF, LF or CR.
  void SkipLineEnd() {
    if (Peek() == '\r') {
      Next();
      if (Peek() == '\n') Next();
    } else if (Peek() == '\n') {
      Next();
    }
  }
  // Characters up to the first that `stop` accepts, which is left unread.
  template <class Stop>
  std::string Until(Stop stop) {
    std::string s;
    for (int c; (c = Peek()) >= 0 && !stop(c); Next())
      if (s.size() < kLongestItem) s += char(c);
    return s;
  }

 private:
  ByteReader in_;
  bool ended_ = false;
};

// One text item of a data list: leading blanks skipped, up to a comma or the
// end of the line, both passed over; trailing blanks dropped.
std::string NextTextItem(TextReader& text) {
  while (IsBlank(text.Peek())) text.Next();
  std::string item = text.Until([](int c) { return c == ',' || IsLineEnd(c); });
  while (!item.empty() && IsBlank(item.back())) item.pop_back();
  if (text.Peek() == ',') text.Next();
  else text.SkipLineEnd();
  return item;
}

// Passes over blanks and line ends; true when the text ends there.
bool OnlySeparatorsLeft(TextReader& text) {
  while (IsBlank(text.Peek()) || IsLineEnd(text.Peek())) text.Next();
  return text.AtEnd();
}

// One numeric item of a data list; false when the text ends before it.
bool NextNumber(TextReader& text, double& value) {
  if (OnlySeparatorsLeft(text)) return false;
  value = LeadingNumber(text.Until([](int c) { return c == ',' || IsBlank(c) || IsLineEnd(c); }));
  while (IsBlank(text.Peek())) text.Next();
  if (text.Peek() == ',') text.Next();
  return true;
}

}  // namespace

BoundaryReadResult ReadBinPointsFrom(ByteSource& source, BoundaryPointSink& sink) {
  ByteReader in(source);
  PointCounter points(sink);
  for (;;) {
    uint8_t record[6];
    const size_t penBytes = in.Take(record, 2);
    if (penBytes == 0) return points.Finish(BoundaryReadEnd::EndOfFile);
    if (penBytes < 2) return points.Finish(BoundaryReadEnd::Truncated);
    const int16_t pen = Word(record);
    if (pen == 0) return points.Finish(BoundaryReadEnd::EndMarker);
    if (in.Take(record + 2, 4) < 4) return points.Finish(BoundaryReadEnd::Truncated);
    const ArcSecond lon = ArcSecond(Word(record + 2)) * kSecondsPerHundredth;
    const ArcSecond lat = ArcSecond(Word(record + 4)) * kSecondsPerHundredth;
    if (!points.Deliver(lat, lon, pen == kBinLineStart)) return points.Finish(BoundaryReadEnd::Stopped);
  }
}

BoundaryReadResult ReadMpsPointsFrom(ByteSource& source, BoundaryPointSink& sink) {
  ByteReader in(source);
  PointCounter points(sink);
  bool lineStartPending = true;
  for (;;) {
    uint8_t numbers[8];
    const size_t got = in.Take(numbers, 8);
    if (got == 0) return points.Finish(BoundaryReadEnd::EndOfFile);
    if (got < 8) return points.Finish(BoundaryReadEnd::Truncated);
    const ArcSecond lat = DegreesToArcSeconds(Single(numbers));
    const ArcSecond lon = DegreesToArcSeconds(Single(numbers + 4));
    const bool startsLine = lineStartPending;
    lineStartPending = false;
    // The tail's mark belongs to the next record, even when this one is
    // itself the start of a line.
    for (int b; (b = in.Next()) >= 0;) {
      if (b == kMpsLineMark) lineStartPending = true;
      if (b == kLineFeed) break;
    }
    if (!points.Deliver(lat, lon, startsLine)) return points.Finish(BoundaryReadEnd::Stopped);
  }
}

BoundaryReadResult ReadMp1PointsFrom(ByteSource& source, BoundaryPointSink& sink) {
  TextReader text(source);
  PointCounter points(sink);
  bool lineStartPending = true;
  while (!text.AtEnd()) {
    const std::string item = NextTextItem(text);
    const bool numberFirst = !item.empty() && (item[0] == '-' || (item[0] >= '0' && item[0] <= '9'));
    const size_t blank = item.find_first_of(" \t");
    if (!numberFirst || blank == std::string::npos) {
      lineStartPending = true;
      continue;
    }
    const std::string_view view(item);
    const ArcSecond lat = DegreesToArcSeconds(LeadingNumber(view.substr(0, blank)));
    const ArcSecond lon = DegreesToArcSeconds(LeadingNumber(view.substr(blank + 1)));
    const bool startsLine = lineStartPending;
    lineStartPending = false;
    if (!points.Deliver(lat, lon, startsLine)) return points.Finish(BoundaryReadEnd::Stopped);
  }
  return points.Finish(BoundaryReadEnd::EndOfFile);
}

BoundaryReadResult ReadPenPointTextFrom(ByteSource& source, BoundaryPointSink& sink) {
  TextReader text(source);
  PointCounter points(sink);
  for (;;) {
    double pen = 0, lat = 0, lon = 0;
    if (!NextNumber(text, pen) || !NextNumber(text, lat) || !NextNumber(text, lon))
      return points.Finish(BoundaryReadEnd::PastEnd);
    if (!points.Deliver(DegreesToArcSeconds(lat), DegreesToArcSeconds(lon), nint(pen) != 0))
      return points.Finish(BoundaryReadEnd::Stopped);
    if (OnlySeparatorsLeft(text)) return points.Finish(BoundaryReadEnd::EndOfFile);
  }
}

#define KLUX_FROM_MEMORY(Reader)                                                   \
  BoundaryReadResult Reader(std::span<const uint8_t> data, BoundaryPointSink& sink) { \
    SpanSource source(data);                                                       \
    return Reader##From(source, sink);                                                   \
  }
KLUX_FROM_MEMORY(ReadBinPoints)
KLUX_FROM_MEMORY(ReadMpsPoints)
KLUX_FROM_MEMORY(ReadMp1Points)
KLUX_FROM_MEMORY(ReadPenPointText)
#undef KLUX_FROM_MEMORY

namespace {

template <BoundaryReadResult (*Read)(ByteSource&, BoundaryPointSink&)>
BoundaryReadResult Whole(ByteSource& bytes, ReaderContext&, BoundaryPointSink& sink) {
  return Read(bytes, sink);
}

}  // namespace

// The byte formats give no points when their file is missing; the text
// formats report it.
const BoundaryReaderRecord kBinPointReader{.Name = "BIN points",
                                           .Extensions = {"BIN"},
                                           .Input = ReaderInput::Stream,
                                           .Missing = MissingFile::NoPoints,
                                           .ReadStream = Whole<ReadBinPointsFrom>};
const BoundaryReaderRecord kMpsPointReader{.Name = "MPS points",
                                           .Extensions = {"MPS"},
                                           .Input = ReaderInput::Stream,
                                           .Missing = MissingFile::NoPoints,
                                           .ReadStream = Whole<ReadMpsPointsFrom>};
const BoundaryReaderRecord kMp1PointReader{.Name = "MP1 points",
                                           .Extensions = {"MP1"},
                                           .Input = ReaderInput::Stream,
                                           .Missing = MissingFile::Error,
                                           .ReadStream = Whole<ReadMp1PointsFrom>};
const BoundaryReaderRecord kPenPointTextReader{.Name = "pen, latitude, longitude text",
                                               .Input = ReaderInput::Stream,
                                               .Missing = MissingFile::Error,
                                               .ReadStream = Whole<ReadPenPointTextFrom>,
                                               .DialogExtension = "PRN"};

}  // namespace klux
