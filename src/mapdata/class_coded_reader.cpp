// Decoding class-coded files word by word: line starts, classes and the minute coordinates.
#include "mapdata/class_coded_reader.h"

#include "mapdata/boundary_readers.h"
#include "mapdata/feature_rows.h"
#include "platform/ascii.h"

namespace klux {
namespace {

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kCounterStep = 100;

// Little-endian 16-bit values.
class WordSource {
 public:
  // Every byte of the file is read, in order: large blocks, fewer reads
  // (the readers that pass over parts of a file keep small ones).
  explicit WordSource(ByteSource& source) : in_(source, 65536) {}
  // Fills value and returns true when two more bytes are there; at the end
  // it returns false and reports whether a lone byte was left over.
  bool Next(int16_t& value) {
    uint8_t b[2];
    const size_t got = in_.Take(b, 2);
    if (got < 2) {
      partial_ = got == 1;
      leftOver_ = got;
      return false;
    }
    value = int16_t(uint16_t(b[0] | (b[1] << 8)));
    return true;
  }
  // The two values that follow a record's code, taken at once.
  bool NextPair(int16_t& first, int16_t& second) {
    uint8_t b[4];
    const size_t got = in_.Take(b, 4);
    if (got < 4) {
      partial_ = got % 2 == 1;
      leftOver_ = 2 + got;  // the record's code too
      return false;
    }
    first = int16_t(uint16_t(b[0] | (b[1] << 8)));
    second = int16_t(uint16_t(b[2] | (b[3] << 8)));
    return true;
  }
  // A whole record (code, latitude, longitude) where the buffer holds it,
  // for most records one look instead of two; false where it does not (Next
  // and NextPair take it then). The end marker (code 0) takes only its word.
  bool NextRecord(int16_t& code, int16_t& first, int16_t& second) {
    const uint8_t* b = in_.Buffered(6);
    if (!b) return false;
    code = int16_t(uint16_t(b[0] | (b[1] << 8)));
    if (code == 0) {
      in_.Advance(2);
      return true;
    }
    first = int16_t(uint16_t(b[2] | (b[3] << 8)));
    second = int16_t(uint16_t(b[4] | (b[5] << 8)));
    in_.Advance(6);
    return true;
  }
  bool EndedInsideValue() const { return partial_; }
  // The bytes of the record the file ended inside.
  size_t LeftOver() const { return leftOver_; }

 private:
  ByteReader in_;
  bool partial_ = false;
  size_t leftOver_ = 0;
};

// What a world map cut short, or empty, fell short by; Run draws what it
// holds without a word.
std::string CutShortText(const WordSource& source, int32_t records) {
  const size_t left = source.LeftOver();
  if (left == 1) return "the last byte is not a whole record";
  if (left > 1) return "the last " + std::to_string(left) + " bytes are not a whole record";
  return records == 0 ? "the file is empty" : "";
}

BoundaryReadResult Decode(WordSource& source, int16_t classMask, BoundaryPointSink& sink) {
  BoundaryReadResult result;
  int currentClass = 0;  // none before the first line start
  bool selected = false;
  LastPointGiven given;
  for (;;) {
    int16_t code = 0, latMinutes = 0, lonMinutes = 0;
    const bool whole = source.NextRecord(code, latMinutes, lonMinutes);
    if (!whole && !source.Next(code)) {
      result.End = source.EndedInsideValue() ? BoundaryReadEnd::Truncated : BoundaryReadEnd::EndOfFile;
      result.CutShort = CutShortText(source, result.Records);
      return result;
    }
    const bool startsLine = code / 1000 != 0;
    if (startsLine) {
      currentClass = code / 1000;
      selected = (classMask & ClassBit(currentClass)) != 0;
    } else if (code == 0) {
      result.End = BoundaryReadEnd::EndMarker;
      return result;
    }
    if (!whole && !source.NextPair(latMinutes, lonMinutes)) {
      result.End = BoundaryReadEnd::Truncated;
      result.CutShort = CutShortText(source, result.Records);
      return result;
    }
    ++result.Records;
    BoundaryPoint point;
    point.Lat = ArcSecond(latMinutes) * kSecondsPerMinute;
    point.Lon = ArcSecond(lonMinutes) * kSecondsPerMinute;
    point.StartsLine = startsLine;
    point.FeatureClass = currentClass;
    point.RecordNumber = result.Records;
    if (selected && startsLine) sink.StartLine(point);
    // The counter and the Esc poll come before the point, so that a stop at
    // the 100th record leaves that record undrawn.
    if (result.Records % kCounterStep == 0 && !sink.KeepReading(result.Records)) {
      result.End = BoundaryReadEnd::Stopped;
      return result;
    }
    if (!selected) continue;
    if (given.LeavesOut(point, sink)) continue;
    if (!sink.Point(point)) {
      result.End = BoundaryReadEnd::Stopped;
      return result;
    }
  }
}

}  // namespace

int16_t ClassBit(int featureClass) {
  if (featureClass < 1 || featureClass > 8) return 0;
  return ClassMaskTable[size_t(featureClass)];
}

std::optional<ClassCodedKind> ClassCodedKindOf(std::string_view fileName) {
  const std::string e = UpperLastThree(fileName);
  if (e == "MAP") return ClassCodedKind::Map;
  if (e == "ALL") return ClassCodedKind::All;
  if (e == "CCI") return ClassCodedKind::Cci;
  if (e == "PNT") return ClassCodedKind::Pnt;
  return std::nullopt;
}

int16_t ReadingClassMask(ClassCodedKind kind, int16_t slotMask) {
  return kind == ClassCodedKind::Pnt ? AllClassesMask : slotMask;
}

BoundaryReadResult ReadClassCoded(ByteSource& source, int16_t classMask, BoundaryPointSink& sink) {
  WordSource words(source);
  return Decode(words, classMask, sink);
}

BoundaryReadResult ReadClassCoded(std::span<const uint8_t> data, int16_t classMask, BoundaryPointSink& sink) {
  SpanSource source(data);
  return ReadClassCoded(source, classMask, sink);
}

BoundaryReadResult ReadClassCoded(std::istream& in, int16_t classMask, BoundaryPointSink& sink) {
  StdStreamSource source(in);
  return ReadClassCoded(source, classMask, sink);
}

namespace {

BoundaryReadResult ReadClassCodedFile(ByteSource& in, ReaderContext& c, BoundaryPointSink& sink) {
  const ClassCodedKind kind = ClassCodedKindOf(c.Slot.Name).value_or(ClassCodedKind::Map);
  // A point file is read whole, and its slot's selection says so from now on.
  if (kind == ClassCodedKind::Pnt) c.Slot.MwdbMask = AllClassesMask;
  return ReadClassCoded(in, ReadingClassMask(kind, c.Slot.MwdbMask), sink);
}

// A point file is read whole: it has no classes to choose.
const FeatureListRecord* ClassCodedFeatureList(std::string_view fileName) {
  return ClassCodedKindOf(fileName) == ClassCodedKind::Pnt ? nullptr : &kMwdbFeatureList;
}

}  // namespace

// Class-coded files are read only when they exist; a name that names none is
// passed over without a word.
const BoundaryReaderRecord kClassCodedReader{.Name = "class-coded",
                                             .Extensions = {"MAP", "ALL", "CCI", "PNT"},
                                             .Input = ReaderInput::Stream,
                                             .Missing = MissingFile::PassOver,
                                             .ReadStream = ReadClassCodedFile,
                                             .FeatureListOf = ClassCodedFeatureList};

}  // namespace klux
