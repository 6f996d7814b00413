// The high-byte-first 16-bit words the PIC and CGM pictures are made of.
#pragma once
#include <cstdint>
#include <string>

namespace klux {

// A 16-bit value as the vector outputs write it: high byte first. Values
// outside the 16-bit range keep their low 16 bits (two's complement), so -1
// is FF FF.
inline std::string Word16(int32_t value) {
  const uint16_t v = uint16_t(value);
  return std::string{char(v >> 8), char(v & 0xFF)};
}

}  // namespace klux
