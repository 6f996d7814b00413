// Walking a font library's executable headers and resources with bounds-checked reads.
#include "annotation/font_file.h"

#include <fstream>
#include <limits>
#include <optional>

namespace klux {
namespace {

// Bounds-checked little-endian reads; nothing when the bytes are not all there.
class ByteReader {
 public:
  // The code reads raster fonts out of a font library held in memory. ScanFontLibrary checks a
  // signature byte and follows the new-executable header to its resource table. It walks each type
  // block and its 12-byte entries, parses every FONT resource's header with ParseFontHeader, and
  // takes its face name. Every variable offset goes through ByteReader, which gives nullopt rather
  // than reading outside the span. ReadFontData then copies the bytes after a header. LookUpGlyph
  // indexes their character table and returns a GlyphBitmap that views those bytes.
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The test never forms at + count, so huge values cannot wrap: at = 2^64 - 1 with count 2 fails
  // on the first test.
  bool Has(uint64_t at, uint64_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }

  std::optional<uint8_t> U8(uint64_t at) const {
    if (!Has(at, 1)) return std::nullopt;
    return bytes_[size_t(at)];
  }
  std::optional<uint16_t> U16(uint64_t at) const {
    if (!Has(at, 2)) return std::nullopt;
    // Little-endian: bytes 0x34, 0x12 give 0x1234.
    return uint16_t(bytes_[size_t(at)] | bytes_[size_t(at) + 1] << 8);
  }

 private:
  std::span<const uint8_t> bytes_;
};

// Unchecked; used only on the fixed 118-byte header, where the highest read (DoubleWord at 105)
// ends at byte 108.
uint16_t Word(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t DoubleWord(std::span<const uint8_t> b, size_t at) {
  return uint32_t(Word(b, at)) | uint32_t(Word(b, at + 2)) << 16;
}

constexpr size_t kFaceNameLength = 32;

std::string FaceNameAt(std::span<const uint8_t> file, uint64_t at) {
  std::string name;
  while (name.size() < kFaceNameLength && at < file.size() && file[size_t(at)] != 0) name += char(file[size_t(at++)]);
  return name;
}

}  // namespace

FontHeader ParseFontHeader(std::span<const uint8_t, kFontHeaderSize> raw) {
  FontHeader h;
  std::copy(raw.begin(), raw.end(), h.Raw.begin());
  h.Size = DoubleWord(raw, 2);
  h.Type = Word(raw, 66);
  h.Points = Word(raw, 68);
  h.VertRes = Word(raw, 70);
  h.HorizRes = Word(raw, 72);
  h.Ascent = Word(raw, 74);
  h.InternalLeading = Word(raw, 76);
  h.PixWidth = Word(raw, 86);
  h.PixHeight = Word(raw, 88);
  h.AvgWidth = Word(raw, 91);
  h.MaxWidth = Word(raw, 93);
  h.FirstChar = raw[95];
  h.LastChar = raw[96];
  h.DefaultChar = raw[97];
  h.FaceOffset = DoubleWord(raw, 105);
  return h;
}

FontLibraryScan ScanFontLibrary(std::span<const uint8_t> file) {
  FontLibraryScan scan;
  const ByteReader in(file);
  if (in.U8(0x18) != uint8_t(0x40)) {
    scan.Error = kFontErrNotExecutable;
    return scan;
  }
  const auto neHeader = in.U16(0x3C);
  // Any failed read leaves shift empty, and the walk stops with error 62.
  const auto tableOffset = neHeader ? in.U16(uint64_t(*neHeader) + 0x24) : std::nullopt;
  const uint64_t table = neHeader && tableOffset ? uint64_t(*neHeader) + *tableOffset : 0;
  const auto shift = tableOffset ? in.U16(table) : std::nullopt;
  if (!shift) {
    scan.Error = kFontErrPastEnd;
    return scan;
  }
  // Every read moves forward through the table, so a walk ends within the
  // file's length however large the counts claim to be.
  uint64_t at = table + 2;
  for (;;) {
    const auto type = in.U16(at);
    if (!type) {
      scan.Error = kFontErrPastEnd;
      return scan;
    }
    // A type word of 0 ends the table normally, with no error.
    if (*type == 0) return scan;
    const auto count = in.U16(at + 2);
    if (!count || !in.Has(at, 8)) {
      scan.Error = kFontErrPastEnd;
      return scan;
    }
    at += 8;
    for (uint16_t i = 0; i < *count; ++i, at += 12) {
      const auto unit = in.U16(at);
      if (!unit || !in.Has(at, 12)) {
        scan.Error = kFontErrPastEnd;
        return scan;
      }
      // Entries of other types are skipped only after their bounds check, so a truncated entry of
      // any type stops the walk.
      if (*type != kFontResourceType) continue;
      // A shift this large places the resource beyond any file.
      if (*shift >= 48) {
        scan.Error = kFontErrPastEnd;
        return scan;
      }
      // Offsets count in units of 1 << shift: unit 0x0010 with shift 4 starts at byte 256.
      const uint64_t start = uint64_t(*unit) << *shift;
      if (!in.Has(start, kFontHeaderSize)) {
        scan.Error = kFontErrPastEnd;
        return scan;
      }
      FontResource font;
      font.Header = ParseFontHeader(file.subspan(size_t(start)).first<kFontHeaderSize>());
      // Vector fonts have a nonzero type and are left out of the list.
      if (font.Header.Type != 0) continue;
      font.Position = start;
      font.FaceName = FaceNameAt(file, start + font.Header.FaceOffset);
      scan.Fonts.push_back(std::move(font));
    }
  }
}

FontDataRead ReadFontData(std::span<const uint8_t> file, const FontResource& font) {
  FontDataRead read;
  // A Size of 118 or less gives empty data without an error.
  const uint64_t length = font.Header.Size > uint32_t(kFontHeaderSize) ? font.Header.Size - kFontHeaderSize : 0;
  const uint64_t start = font.Position + kFontHeaderSize;
  if (start > file.size() || length > file.size() - start) {
    read.Error = kFontErrPastEnd;
    return read;
  }
  read.Data.assign(file.begin() + std::ptrdiff_t(start), file.begin() + std::ptrdiff_t(start + length));
  return read;
}

FontFileBytes ReadFontFileBytes(const std::string& path) {
  FontFileBytes result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.Error = kFontErrOpen;
    return result;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 when the size cannot be found.
  if (size < 0) {
    result.Error = kFontErrOpen;
    return result;
  }
  if (uint64_t(size) > kMaxFontFileBytes) {
    result.Error = kFontErrMemory;
    return result;
  }
  in.seekg(0);
  result.Bytes.resize(size_t(size));
  // A short read leaves no bytes and reports error 62.
  if (size > 0 && !in.read(reinterpret_cast<char*>(result.Bytes.data()), size)) {
    result.Bytes.clear();
    result.Error = kFontErrPastEnd;
  }
  return result;
}

bool GlyphBitmap::Pixel(int c, int r) const {
  if (c < 0 || c >= Width || r < 0 || r >= Height) return false;
  // Column c lies in strip c / 8: with Height 10, c = 9 and r = 3 read byte 13, bit 6.
  const size_t at = size_t(c / 8) * size_t(Height) + size_t(r);
  return at < Strips.size() && (Strips[at] >> (7 - c % 8) & 1) != 0;
}

GlyphBitmap LookUpGlyph(const FontHeader& header, std::span<const uint8_t> data, uint8_t code) {
  // DefaultChar is used as an entry index directly, already relative to FirstChar.
  const unsigned entry = code < header.FirstChar || code > header.LastChar ? header.DefaultChar
                                                                           : unsigned(code - header.FirstChar);
  const ByteReader in(data);
  // Each table entry has 4 bytes: a width word, then an offset word counted from the resource
  // start. The header is subtracted because data starts after it.
  const auto width = in.U16(uint64_t(entry) * 4);
  const auto offset = in.U16(uint64_t(entry) * 4 + 2);
  if (!width || !offset || *offset < kFontHeaderSize) return {};
  // Width 10 needs 2 strips; with PixHeight 16 that is 32 bytes.
  const uint64_t strips = (uint64_t(*width) + 7) / 8;
  const uint64_t bytes = strips * header.PixHeight;
  const uint64_t start = uint64_t(*offset) - kFontHeaderSize;
  if (!in.Has(start, bytes)) return {};
  GlyphBitmap glyph;
  glyph.Width = *width;
  glyph.Height = header.PixHeight;
  // The glyph only views data, so it is valid only while data lives.
  glyph.Strips = data.subspan(size_t(start), size_t(bytes));
  return glyph;
}

}  // namespace klux
