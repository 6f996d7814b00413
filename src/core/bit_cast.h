#pragma once
// std::bit_cast where the standard library has it; older libraries (the
// WebAssembly one among them) copy the bytes, with the same result.
#include <bit>
#include <cstring>
#include <type_traits>

namespace klux {

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

}  // namespace klux
