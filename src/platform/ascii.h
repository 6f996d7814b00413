// Case changes for ASCII letters alone, so DOS names never depend on the host's locale.
#pragma once
#include <string>
#include <string_view>

namespace klux {

// Upper case for the ASCII letters a to z only: DOS names, extensions, words
// of the command line and key scripts. Every other byte, code page 437's
// accented letters too, stays as it is, whatever the host's locale.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

inline std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

// The last three characters of a name, upper-cased: what the program tells a
// file's kind by. Empty when the name is shorter.
inline std::string UpperLastThree(std::string_view name) {
  return name.size() < 3 ? std::string() : AsciiUpper(name.substr(name.size() - 3));
}

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace klux
