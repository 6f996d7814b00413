#pragma once
// Splits a fuzzer's input into the choices a target makes and the data it
// reads, so that one input decides both.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace klux::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 once the input is used up.
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int32_t Int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return int32_t(v);
  }
  bool Bool() { return Byte() & 1; }
  // The rest of the input.
  std::span<const uint8_t> Rest() const { return {data_ + pos_, size_ - pos_}; }
  std::string_view RestText() const { return {reinterpret_cast<const char*>(data_ + pos_), size_ - pos_}; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Stops the process the way a sanitizer does, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::fflush(stderr);
  __builtin_trap();
}
#define KLUX_FUZZ_CHECK(condition) \
  do {                             \
    if (!(condition)) ::klux::fuzz::Fail(#condition); \
  } while (0)

}  // namespace klux::fuzz
