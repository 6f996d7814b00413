// Checking 8.3 names and making the aliases of host names that do not fit.
#include "platform/dos/short_names.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>

#include "platform/ascii.h"

namespace klux {
namespace {

void SplitName(std::string_view name, std::string_view& base, std::string_view& ext, bool& hasDot) {
  auto dot = name.find('.');
  hasDot = dot != std::string_view::npos;
  base = name.substr(0, dot);
  ext = hasDot ? name.substr(dot + 1) : std::string_view();
}

// Characters DOS itself refuses in a name the program hands over.
bool IsRefusedByDos(unsigned char c) {
  if (c <= 32 || c == 127) return true;
  return std::string_view("\"*+,/:;<=>?[\\]|").find(char(c)) != std::string_view::npos;
}

// One alias part: letters in upper case, blanks and dots dropped, characters
// that cannot be typed replaced by "_".
std::string AliasPart(std::string_view part, size_t maxLength) {
  std::string out;
  for (char c : part) {
    if (out.size() >= maxLength) break;
    if (c == ' ' || c == '.') continue;
    out += IsShortNameChar(AsciiUpper(c)) ? AsciiUpper(c) : '_';
  }
  return out;
}

// Four hexadecimal digits that depend on every byte of the host name and on
// nothing else: FNV-1a, folded to 16 bits.
std::string NameHash(std::string_view hostName) {
  uint32_t h = 2166136261u;
  for (char c : hostName) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  h = (h ^ (h >> 16)) & 0xFFFFu;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(4, '0');
  for (int k = 3; k >= 0; --k, h >>= 4) out[size_t(k)] = kHex[h & 15];
  return out;
}

}  // namespace

std::string AliasStem(std::string_view hostName) {
  const auto dot = hostName.rfind('.');
  std::string prefix = AliasPart(dot == std::string_view::npos ? hostName : hostName.substr(0, dot), 2);
  if (prefix.empty()) prefix = "_";
  return prefix + NameHash(hostName);
}

bool IsShortNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // The punctuation the file name fields accept.
  return std::string_view("()@#$%^&!-_'~").find(c) != std::string_view::npos;
}

bool IsShortName(std::string_view hostName) {
  std::string_view base, ext;
  bool hasDot;
  SplitName(hostName, base, ext, hasDot);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || (hasDot && ext.empty())) return false;
  auto good = [](std::string_view s) { return std::all_of(s.begin(), s.end(), IsShortNameChar); };
  return good(base) && good(ext);
}

std::string NormalizeDosName(std::string_view name) {
  std::string_view base, ext;
  bool hasDot;
  SplitName(name, base, ext, hasDot);
  if (base.empty() || ext.find('.') != std::string_view::npos) return {};
  for (char c : name)
    if (c != '.' && IsRefusedByDos(static_cast<unsigned char>(c))) return {};
  std::string out;
  for (char c : base.substr(0, 8)) out += AsciiUpper(c);
  if (!ext.empty()) {
    out += '.';
    for (char c : ext.substr(0, 3)) out += AsciiUpper(c);
  }
  return out;
}

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string> dosNames(hostNames.size());
  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });

  std::set<std::string> taken;
  std::vector<size_t> needAlias;
  for (size_t i : order) {
    const std::string& h = hostNames[i];
    if (h.empty() || h[0] == '.') continue;
    if (IsShortName(h)) {
      std::string upper;
      for (char c : h) upper += AsciiUpper(c);
      if (taken.insert(upper).second) {
        dosNames[i] = upper;
        continue;
      }
    }
    needAlias.push_back(i);
  }
  // An alias comes from its own host name alone, so files that come and go
  // beside it never change it; only two names of the same stem (one chance in
  // 65536 for names that share their first letters and extension) are told
  // apart by a number in host byte order.
  for (size_t i : needAlias) {
    std::string_view h = hostNames[i];
    auto dot = h.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : AliasPart(h.substr(dot + 1), 3);
    std::string stem = AliasStem(h);
    for (unsigned n = 1;; ++n) {
      std::string tail = "~" + std::to_string(n);
      std::string alias = stem.substr(0, 8 - std::min<size_t>(tail.size(), 7)) + tail;
      if (!ext.empty()) alias += "." + ext;
      if (taken.insert(alias).second) {
        dosNames[i] = alias;
        break;
      }
    }
  }
  return dosNames;
}

namespace {

// A name or pattern as the eleven character positions of a directory entry,
// with "*" spread over the rest of its field as "?".
std::string ElevenPositions(std::string_view name) {
  std::string out(11, ' ');
  if (name == "." || name == "..") {
    out.replace(0, name.size(), name);
    return out;
  }
  std::string_view base, ext;
  bool hasDot;
  SplitName(name, base, ext, hasDot);
  auto fill = [&](std::string_view part, size_t at, size_t width) {
    for (size_t k = 0; k < part.size() && k < width; ++k) {
      if (part[k] == '*') {
        std::fill(out.begin() + at + k, out.begin() + at + width, '?');
        return;
      }
      out[at + k] = part[k];
    }
  };
  fill(base, 0, 8);
  fill(ext, 8, 3);
  return out;
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string n = ElevenPositions(name), p = ElevenPositions(pattern);
  for (size_t k = 0; k < 11; ++k)
    if (p[k] != '?' && p[k] != n[k]) return false;
  return true;
}

}  // namespace klux
