// Decoding packed segments: the box test that passes over a segment, code selection, points.
#include "mapdata/packed_segment_reader.h"

#include <limits>

#include "mapdata/boundary_readers.h"
#include "mapdata/feature_rows.h"
#include "mapdata/feature_tables.h"
#include "platform/ascii.h"

namespace klux {
namespace {

constexpr size_t kHeadSize = 24;   // code, count, box and first point
constexpr size_t kBoxOffset = 3;
constexpr size_t kFirstPointOffset = 17;
constexpr int32_t kCounterStep = 100;

int32_t Signed(uint8_t b) { return int8_t(b); }

ArcSecond PackedLongitude(const uint8_t* b) {
  return 3600 * (2 * Signed(b[0]) + Signed(b[1])) + 60 * Signed(b[2]) + Signed(b[3]);
}

ArcSecond PackedLatitude(const uint8_t* b) { return 3600 * Signed(b[0]) + 60 * Signed(b[1]) + Signed(b[2]); }

// True when the segment's box cannot touch the map window.
bool BoxOutsideWindow(const uint8_t* box, const MapWindow& window) {
  int32_t west = PackedLongitude(box);
  const int32_t south = PackedLatitude(box + 4);
  int32_t east = PackedLongitude(box + 7);
  const int32_t north = PackedLatitude(box + 11);
  WindowTest(window, 0, west);
  WindowTest(window, 0, east);
  // A box that straddles the western limit of a wrapped window comes out
  // with its west beyond its east; it reaches from the limit itself.
  if (west > east) west = 0;
  return south > window.NorthSec || north < window.SouthSec || east < 0 || west > window.EastRelSec;
}

int32_t Saturated(int64_t counter) {
  return counter > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(counter);
}

}  // namespace

std::optional<PackedKind> PackedKindOf(std::string_view fileName) {
  const std::string e = UpperLastThree(fileName);
  if (e == "PKD") return PackedKind::Pkd;
  if (e == "PKV") return PackedKind::Pkv;
  if (e == "GRV") return PackedKind::Grv;
  return std::nullopt;
}

PackedCodeSelection SelectedPackedCodes(PackedKind kind, std::string_view fileName,
                                        std::span<const int16_t> wdbFeatures,
                                        std::span<const int16_t> dlgFeatures) {
  PackedCodeSelection selected{};
  const char letter = PkdNameLetter(fileName);
  for (int code = 0; code < 256; ++code) {
    switch (kind) {
      case PackedKind::Grv: selected[size_t(code)] = FeatureSelected(dlgFeatures, DlgFeatureOfCodeByte(code)); break;
      case PackedKind::Pkd:
        selected[size_t(code)] = FeatureSelected(wdbFeatures, PkdFeatureNumber(letter, code));
        break;
      case PackedKind::Pkv: selected[size_t(code)] = FeatureSelected(wdbFeatures, code); break;
    }
  }
  return selected;
}

BoundaryReadResult ReadPackedSegments(ByteSource& source, const MapWindow& window,
                                      const PackedCodeSelection& selected, BoundaryPointSink& sink) {
  ByteReader in(source);
  BoundaryReadResult result;
  int64_t counter = 0;

  auto finish = [&](BoundaryReadEnd end) {
    result.End = end;
    result.Records = Saturated(counter);
    return result;
  };
  // One point read: counted, its line started, and the counter shown before
  // it is delivered, unless it only repeats the one before to no effect.
  LastPointGiven given;
  auto deliver = [&](ArcSecond lat, ArcSecond lon, bool startsLine) {
    ++counter;
    BoundaryPoint point;
    point.Lat = lat;
    point.Lon = lon;
    point.StartsLine = startsLine;
    point.RecordNumber = Saturated(counter);
    if (startsLine) sink.StartLine(point);
    if (counter % kCounterStep == 0 && !sink.KeepReading(point.RecordNumber)) return false;
    if (given.LeavesOut(point, sink)) return true;
    return sink.Point(point);
  };

  for (;;) {
    uint8_t head[kHeadSize];
    const size_t got = in.Take(head, kHeadSize);
    if (got == 0) return finish(BoundaryReadEnd::EndOfFile);
    if (got < kHeadSize) return finish(BoundaryReadEnd::Truncated);
    const uint8_t code = head[0];
    const size_t count = size_t(head[1]) * 100 + head[2];
    // An empty segment is its head alone, with nothing to draw.
    if (count == 0) {
      if (!sink.KeepReading(Saturated(counter))) return finish(BoundaryReadEnd::Stopped);
      continue;
    }

    if (!selected[code] || BoxOutsideWindow(head + kBoxOffset, window)) {
      counter += int64_t(count);
      if (!sink.KeepReading(Saturated(counter))) return finish(BoundaryReadEnd::Stopped);
      // The steps are passed over unread.
      if (!in.Skip(2 * (count - 1))) return finish(BoundaryReadEnd::Truncated);
      continue;
    }

    ArcSecond lon = PackedLongitude(head + kFirstPointOffset);
    ArcSecond lat = PackedLatitude(head + kFirstPointOffset + 4);
    if (!deliver(lat, lon, true)) return finish(BoundaryReadEnd::Stopped);
    for (size_t i = 1; i < count; ++i) {
      uint8_t step[2];
      if (in.Take(step, 2) < 2) return finish(BoundaryReadEnd::Truncated);
      // Steps of at most 128 per point over at most 25755 points stay far
      // inside 32 bits.
      lon += Signed(step[0]);
      lat += Signed(step[1]);
      if (!deliver(lat, lon, false)) return finish(BoundaryReadEnd::Stopped);
    }
  }
}

BoundaryReadResult ReadPackedSegments(std::span<const uint8_t> data, const MapWindow& window,
                                      const PackedCodeSelection& selected, BoundaryPointSink& sink) {
  SpanSource source(data);
  return ReadPackedSegments(source, window, selected, sink);
}

namespace {

BoundaryReadResult ReadPackedFile(ByteSource& bytes, ReaderContext& c, BoundaryPointSink& sink) {
  const PackedKind kind = PackedKindOf(c.Slot.Name).value_or(PackedKind::Pkv);
  return ReadPackedSegments(bytes, c.Window,
                            SelectedPackedCodes(kind, c.Slot.Name, c.Slot.WdbFeatures, c.Slot.DlgFeatures), sink);
}

// The packed DLG file takes the DLG selection, the others the WDB one.
const FeatureListRecord* PackedFeatureList(std::string_view fileName) {
  return PackedKindOf(fileName) == PackedKind::Grv ? &kDlgFeatureList : &kWdbFeatureList;
}

}  // namespace

const BoundaryReaderRecord kPackedSegmentReader{.Name = "packed segments",
                                                .Extensions = {"PKD", "PKV", "GRV"},
                                                .Input = ReaderInput::Stream,
                                                .Missing = MissingFile::NoPoints,
                                                .ReadStream = ReadPackedFile,
                                                .FeatureListOf = PackedFeatureList};

}  // namespace klux
