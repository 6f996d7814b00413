// Decoding the 20-character DAT and GRF records: headers, line lengths and coordinates.
#include "mapdata/fixed_record_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "mapdata/basic_numbers.h"
#include "mapdata/boundary_readers.h"
#include "mapdata/feature_rows.h"
#include "mapdata/feature_tables.h"
#include "model/leading_number.h"
#include "model/numeric.h"
#include "platform/ascii.h"

namespace klux {
namespace {

constexpr int32_t kCounterStep = 100;
constexpr uint8_t kCtrlZ = 0x1A;
// The columns a coordinate record needs, up to the longitude's hemisphere.
constexpr size_t kPointColumns = 15;
// Six columns hold at most this many records.
constexpr double kMostRecords = 999999;

// The value of columns first..last (from 1) of a record.
double Field(std::string_view record, size_t first, size_t last) {
  return LeadingNumber(record.substr(first - 1, last - first + 1));
}

// A coordinate with its hemisphere's sign; the most negative count stays
// outside every window when turned round.
ArcSecond Negated(ArcSecond v) {
  return v == std::numeric_limits<ArcSecond>::min() ? std::numeric_limits<ArcSecond>::max() : -v;
}

int32_t Saturated(int64_t counter) {
  return counter > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(counter);
}

// A DLG attribute code from a header: major × 100 + minor.
int AttributeCode(std::string_view record) {
  const double minor = std::clamp(Field(record, 8, 9), -1e6, 1e6);
  const double major = std::clamp(Field(record, 19, 20), -1e6, 1e6);
  return nint(major * 100 + minor);
}

}  // namespace

std::optional<FixedRecordKind> FixedRecordKindOf(std::string_view fileName) {
  const std::string e = UpperLastThree(fileName);
  if (e == "DAT") return FixedRecordKind::Dat;
  if (e == "GRF") return FixedRecordKind::Grf;
  return std::nullopt;
}

BoundaryReadResult ReadFixedRecords(ByteSource& source, FixedRecordKind kind, std::span<const int16_t> dlgFeatures,
                                    const MapWindow& window, BoundaryPointSink& sink) {
  ByteReader in(source);
  BoundaryReadResult result;
  int64_t counter = 0;
  bool lineStartPending = false;
  bool cut = false;
  bool textEnded = false;  // a Ctrl-Z was read
  LastPointGiven given;
  auto finish = [&](BoundaryReadEnd end) {
    result.End = end;
    result.Records = Saturated(counter);
    return result;
  };

  while (!textEnded) {
    std::string record;
    for (int c; record.size() < kFixedRecordSize && (c = in.Next()) >= 0;) {
      if (c == kCtrlZ) {
        textEnded = true;
        break;
      }
      record += char(c);
    }
    if (record.empty()) break;
    const size_t have = record.size();
    cut = have < kFixedRecordSize;
    record.resize(kFixedRecordSize, ' ');

    if (static_cast<unsigned char>(record[6]) < ':') {
      lineStartPending = true;
      ++counter;
      if (kind != FixedRecordKind::Grf) continue;
      const double lineRecords = std::min(Field(record, 10, 15), kMostRecords);
      if (nint(lineRecords) < 0) return finish(BoundaryReadEnd::Malformed);
      if (FeatureSelected(dlgFeatures, DlgFeatureOfAttribute(AttributeCode(record)))) continue;
      counter += nint(lineRecords);
      if (!sink.KeepReading(Saturated(counter))) return finish(BoundaryReadEnd::Stopped);
      // The counter has counted every record so far, so it says where the
      // record after the skipped line begins.
      in.SeekTo(uint64_t(counter) * kFixedRecordSize);
      continue;
    }

    // A point whose hemisphere column the end of the file cut off would be
    // a made-up place.
    if (have < kPointColumns) break;

    ArcSecond lat = RoundArcSeconds(Field(record, 1, 2) * 3600 + Field(record, 3, 4) * 60 + Field(record, 5, 6));
    if (record[6] == 'S') lat = Negated(lat);
    ArcSecond lon =
        RoundArcSeconds(Field(record, 8, 10) * 3600 + Field(record, 11, 12) * 60 + Field(record, 13, 14));
    if (record[14] == 'W') lon = Negated(lon);

    BoundaryPoint point;
    point.Lat = lat;
    point.Lon = lon;
    point.StartsLine = lineStartPending;
    if (lineStartPending) {
      int32_t relative = lon;
      if (WindowTest(window, lat, relative)) lineStartPending = false;
    }
    ++counter;
    point.RecordNumber = Saturated(counter);
    if (point.StartsLine) sink.StartLine(point);
    if (counter % kCounterStep == 0 && !sink.KeepReading(point.RecordNumber)) return finish(BoundaryReadEnd::Stopped);
    if (given.LeavesOut(point, sink)) continue;
    if (!sink.Point(point)) return finish(BoundaryReadEnd::Stopped);
  }
  return finish(cut ? BoundaryReadEnd::Truncated : BoundaryReadEnd::EndOfFile);
}

BoundaryReadResult ReadFixedRecords(std::span<const uint8_t> text, FixedRecordKind kind,
                                    std::span<const int16_t> dlgFeatures, const MapWindow& window,
                                    BoundaryPointSink& sink) {
  SpanSource source(text);
  return ReadFixedRecords(source, kind, dlgFeatures, window, sink);
}

namespace {

BoundaryReadResult ReadFixedRecordFile(ByteSource& bytes, ReaderContext& c, BoundaryPointSink& sink) {
  return ReadFixedRecords(bytes, FixedRecordKindOf(c.Slot.Name).value_or(FixedRecordKind::Dat), c.Slot.DlgFeatures,
                          c.Window, sink);
}

// Only the DLG records carry feature codes.
const FeatureListRecord* FixedRecordFeatureList(std::string_view fileName) {
  return FixedRecordKindOf(fileName) == FixedRecordKind::Grf ? &kDlgFeatureList : nullptr;
}

}  // namespace

const BoundaryReaderRecord kFixedRecordReader{.Name = "fixed records",
                                              .Extensions = {"DAT", "GRF"},
                                              .Input = ReaderInput::Stream,
                                              .Missing = MissingFile::Error,
                                              .ReadStream = ReadFixedRecordFile,
                                              .FeatureListOf = FixedRecordFeatureList};

}  // namespace klux
