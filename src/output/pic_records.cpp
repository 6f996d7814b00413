// The PIC header, text record and end bytes.
#include "output/pic_records.h"

#include "output/byte_words.h"

namespace klux {

std::string PicHeader() {
  static const uint8_t header[] = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x44,
                                   0x00, 0x00, 0x00, 0x00, 0x0C, 0x7F, 0x09, 0x06, 0xB0};
  return std::string(reinterpret_cast<const char*>(header), sizeof header);
}

std::string PicTextRecord(const MapText& t, const TextPagePosition& pos) {
  // Angles 1..4 give 0x00, 0x10, 0x20 and 0x30, so angle 3 gives 0x20, and any other angle is
  // written as 0.
  const int direction = t.Angle >= 1 && t.Angle <= 4 ? (t.Angle - 1) * 0x10 : 0;
  std::string r;
  r += char(0xA7);
  // PicFont counts from 1; the record takes it less one.
  r += char(uint8_t(t.PicFont - 1));
  r += char(0xAC);
  r += Word16(pos.Width) + Word16(pos.Width);
  r += char(kPicMove);
  r += Word16(pos.X) + Word16(pos.Y);
  r += char(0xA8);
  r += char(direction);
  r += t.Text;
  r += '\0';
  return r;
}

std::string PicEnd(int64_t lengthSoFar) {
  std::string end(1, char(0x60));
  // With lengthSoFar 100, the end byte makes 101 bytes, so a 00 follows; with 101 it makes 102,
  // and nothing is added.
  if ((lengthSoFar + 1) % 2) end += '\0';
  return end;
}

}  // namespace klux
