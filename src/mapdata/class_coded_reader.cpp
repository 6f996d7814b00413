#include "mapdata/class_coded_reader.h"

#include "mapdata/boundary_readers.h"
#include <cctype>
#include <istream>
#include <vector>

namespace klux {
namespace {

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kCounterStep = 100;

// Little-endian 16-bit values from a block of memory.
class SpanSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  // Fills value and returns true when two more bytes are there; at the end
  // it returns false and reports whether a lone byte was left over.
  bool Next(int16_t& value) {
    if (data_.size() - pos_ < 2) {
      partial_ = pos_ < data_.size();
      pos_ = data_.size();
      return false;
    }
    value = int16_t(uint16_t(data_[pos_] | (data_[pos_ + 1] << 8)));
    pos_ += 2;
    return true;
  }
  bool EndedInsideValue() const { return partial_; }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool partial_ = false;
};

// Little-endian 16-bit values from a stream, a block at a time.
class StreamSource {
 public:
  explicit StreamSource(std::istream& in) : in_(in), buffer_(kBlock) {}
  bool Next(int16_t& value) {
    if (!Ensure(2)) return false;
    value = int16_t(uint16_t(buffer_[pos_] | (buffer_[pos_ + 1] << 8)));
    pos_ += 2;
    return true;
  }
  bool EndedInsideValue() const { return partial_; }

 private:
  static constexpr size_t kBlock = 1 << 15;

  bool Ensure(size_t count) {
    if (end_ - pos_ >= count) return true;
    // Keep the odd byte left over and refill behind it.
    size_t kept = end_ - pos_;
    for (size_t i = 0; i < kept; ++i) buffer_[i] = buffer_[pos_ + i];
    pos_ = 0;
    end_ = kept;
    while (end_ < count && in_) {
      in_.read(reinterpret_cast<char*>(buffer_.data() + end_), std::streamsize(kBlock - end_));
      end_ += size_t(in_.gcount());
      if (in_.gcount() == 0) break;
    }
    if (end_ >= count) return true;
    partial_ = end_ > 0;
    pos_ = end_ = 0;
    return false;
  }

  std::istream& in_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0, end_ = 0;
  bool partial_ = false;
};

template <class Source>
BoundaryReadResult Decode(Source& source, int16_t classMask, BoundaryPointSink& sink) {
  BoundaryReadResult result;
  int currentClass = 0;  // none before the first line start
  for (;;) {
    int16_t code = 0;
    if (!source.Next(code)) {
      result.End = source.EndedInsideValue() ? BoundaryReadEnd::Truncated : BoundaryReadEnd::EndOfFile;
      return result;
    }
    const bool startsLine = code / 1000 != 0;
    if (startsLine) {
      currentClass = code / 1000;
    } else if (code == 0) {
      result.End = BoundaryReadEnd::EndMarker;
      return result;
    }
    int16_t latMinutes = 0, lonMinutes = 0;
    if (!source.Next(latMinutes) || !source.Next(lonMinutes)) {
      result.End = BoundaryReadEnd::Truncated;
      return result;
    }
    ++result.Records;
    const bool selected = (classMask & ClassBit(currentClass)) != 0;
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
  if (fileName.size() < 3) return std::nullopt;
  std::string_view tail = fileName.substr(fileName.size() - 3);
  char ext[3];
  for (size_t i = 0; i < 3; ++i) ext[i] = char(std::toupper(static_cast<unsigned char>(tail[i])));
  std::string_view e(ext, 3);
  if (e == "MAP") return ClassCodedKind::Map;
  if (e == "ALL") return ClassCodedKind::All;
  if (e == "CCI") return ClassCodedKind::Cci;
  if (e == "PNT") return ClassCodedKind::Pnt;
  return std::nullopt;
}

int16_t ReadingClassMask(ClassCodedKind kind, int16_t slotMask) {
  return kind == ClassCodedKind::Pnt ? AllClassesMask : slotMask;
}

BoundaryReadResult ReadClassCoded(std::span<const uint8_t> data, int16_t classMask, BoundaryPointSink& sink) {
  SpanSource source(data);
  return Decode(source, classMask, sink);
}

BoundaryReadResult ReadClassCoded(std::istream& in, int16_t classMask, BoundaryPointSink& sink) {
  StreamSource source(in);
  return Decode(source, classMask, sink);
}

namespace {

BoundaryReadResult ReadClassCodedFile(std::istream& in, ReaderContext& c, BoundaryPointSink& sink) {
  const ClassCodedKind kind = ClassCodedKindOf(c.Slot.Name).value_or(ClassCodedKind::Map);
  // A point file is read whole, and its slot's selection says so from now on.
  if (kind == ClassCodedKind::Pnt) c.Slot.MwdbMask = AllClassesMask;
  return ReadClassCoded(in, ReadingClassMask(kind, c.Slot.MwdbMask), sink);
}

}  // namespace

// Class-coded files are read only when they exist; a name that names none is
// passed over without a word.
const BoundaryReaderRecord kClassCodedReader{.Name = "class-coded",
                                             .Extensions = {"MAP", "ALL", "CCI", "PNT"},
                                             .Input = ReaderInput::Stream,
                                             .Missing = MissingFile::PassOver,
                                             .ReadStream = ReadClassCodedFile};

}  // namespace klux
