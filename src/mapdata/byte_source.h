// The bytes of a boundary file a block at a time, with a movable read position, so a reader
// works the same on a DOS file, a stream or memory.
#pragma once
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <optional>
#include <span>
#include <vector>

namespace klux {

class DosFile;

// The bytes of a boundary file as a reader takes them: a block at a time, so
// memory stays flat however large the file is, and with a read position a
// reader can move to pass over what it does not draw.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to count bytes from the read position; fewer only at the end (or
  // after an error).
  virtual size_t Read(uint8_t* buffer, size_t count) = 0;
  // Moves the read position to offset bytes from the start; beyond the end
  // nothing more is read.
  virtual void Seek(uint64_t offset) = 0;
  // 0, or the error number of a read that failed.
  virtual int Error() const { return 0; }
  // The length in bytes, where it is known beforehand.
  virtual std::optional<uint64_t> Size() { return std::nullopt; }
};

// A file already in memory.
class SpanSource : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> data) : data_(data) {}
  size_t Read(uint8_t* buffer, size_t count) override;
  void Seek(uint64_t offset) override { pos_ = offset; }
  std::optional<uint64_t> Size() override { return data_.size(); }

 private:
  std::span<const uint8_t> data_;
  uint64_t pos_ = 0;
};

// A standard binary stream, from its position when the source is made.
class StdStreamSource : public ByteSource {
 public:
  explicit StdStreamSource(std::istream& in);
  size_t Read(uint8_t* buffer, size_t count) override;
  void Seek(uint64_t offset) override;

 private:
  std::istream& in_;
  int64_t start_ = 0;
};

// An open file of the DOS layer.
class DosFileSource : public ByteSource {
 public:
  explicit DosFileSource(DosFile& file);
  size_t Read(uint8_t* buffer, size_t count) override;
  void Seek(uint64_t offset) override;
  int Error() const override { return error_; }
  std::optional<uint64_t> Size() override { return size_; }

 private:
  DosFile& file_;
  std::optional<uint64_t> size_;
  int error_ = 0;
};

// Reads a source through a small buffer. Moving the read position within
// the buffer costs nothing; beyond it the source moves, unread.
class ByteReader {
 public:
  explicit ByteReader(ByteSource& source, size_t blockSize = 4096) : source_(source), buffer_(blockSize) {}

  // The next byte, or -1 at the end.
  int Next() { return pos_ < end_ || Fill() ? buffer_[pos_++] : -1; }
  int Peek() { return pos_ < end_ || Fill() ? buffer_[pos_] : -1; }
  // Up to count bytes into out; fewer only at the end. Returns how many.
  size_t Take(uint8_t* out, size_t count) {
    // Readers take a few bytes at a time, nearly always from the buffer.
    if (end_ - pos_ >= count) {
      std::memcpy(out, buffer_.data() + pos_, count);
      pos_ += count;
      return count;
    }
    return TakeAcrossBlocks(out, count);
  }
  // The next count bytes where the buffer holds them all, unread; nullptr
  // where it does not (Take them then). Advance passes over them.
  const uint8_t* Buffered(size_t count) const { return end_ - pos_ >= count ? buffer_.data() + pos_ : nullptr; }
  void Advance(size_t count) { pos_ += count; }
  // The position of the next byte from the start.
  uint64_t Position() const { return bufferStart_ + pos_; }
  void SeekTo(uint64_t offset);
  // Passes over count bytes; false when the data end before the last of them.
  bool Skip(uint64_t count);
  int Error() const { return source_.Error(); }

 private:
  bool Fill();
  size_t TakeAcrossBlocks(uint8_t* out, size_t count);

  ByteSource& source_;
  std::vector<uint8_t> buffer_;
  uint64_t bufferStart_ = 0;  // the offset of buffer_[0]
  size_t pos_ = 0, end_ = 0;
};

}  // namespace klux
