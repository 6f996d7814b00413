// The byte sources over memory, standard streams and DOS files, and the block reader.
#include "mapdata/byte_source.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "platform/dos/dos_file.h"

namespace klux {

size_t SpanSource::Read(uint8_t* buffer, size_t count) {
  if (pos_ >= data_.size()) return 0;
  const size_t n = std::min<uint64_t>(count, data_.size() - pos_);
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

StdStreamSource::StdStreamSource(std::istream& in) : in_(in) {
  const std::streamoff at = in_.tellg();
  start_ = at < 0 ? 0 : int64_t(at);
}

size_t StdStreamSource::Read(uint8_t* buffer, size_t count) {
  if (!in_) return 0;
  in_.read(reinterpret_cast<char*>(buffer), std::streamsize(count));
  return size_t(in_.gcount());
}

void StdStreamSource::Seek(uint64_t offset) {
  in_.clear();
  in_.seekg(std::streamoff(start_ + int64_t(std::min<uint64_t>(offset, INT64_MAX / 2))));
}

size_t DosFileSource::Read(uint8_t* buffer, size_t count) {
  if (error_) return 0;
  size_t got = 0;
  error_ = file_.Read(buffer, count, got);
  return got;
}

void DosFileSource::Seek(uint64_t offset) {
  if (error_) return;
  // A position beyond the end is allowed: the next read finds nothing.
  error_ = file_.Seek(int64_t(std::min<uint64_t>(offset, INT64_MAX / 2)) + 1);
}

DosFileSource::DosFileSource(DosFile& file) : file_(file) {
  // A device tells no length (0); its end shows where reading finds it.
  const int64_t length = file_.Length();
  if (length > 0) size_ = uint64_t(length);
}

bool ByteReader::Fill() {
  bufferStart_ += end_;
  pos_ = end_ = 0;
  end_ = source_.Read(buffer_.data(), buffer_.size());
  return end_ > 0;
}

size_t ByteReader::TakeAcrossBlocks(uint8_t* out, size_t count) {
  size_t got = 0;
  while (got < count) {
    if (pos_ == end_ && !Fill()) break;
    const size_t n = std::min(count - got, end_ - pos_);
    std::memcpy(out + got, buffer_.data() + pos_, n);
    pos_ += n;
    got += n;
  }
  return got;
}

void ByteReader::SeekTo(uint64_t offset) {
  if (offset >= bufferStart_ && offset <= bufferStart_ + end_) {
    pos_ = size_t(offset - bufferStart_);
    return;
  }
  source_.Seek(offset);
  bufferStart_ = offset;
  pos_ = end_ = 0;
}

bool ByteReader::Skip(uint64_t count) {
  if (count == 0) return true;
  const uint64_t to = Position() + count;
  if (const std::optional<uint64_t> size = source_.Size()) {
    SeekTo(std::min(to, *size));
    return to <= *size;
  }
  // The last byte passed over must be there.
  SeekTo(to - 1);
  return Next() >= 0;
}

}  // namespace klux
