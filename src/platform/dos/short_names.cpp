// Checking 8.3 names and making the aliases of host names that do not fit.
#include "platform/dos/short_names.h"

#include <algorithm>
#include <cstdint>
#include <map>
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

std::string_view BaseOf(std::string_view hostName) {
  const auto dot = hostName.rfind('.');
  return dot == std::string_view::npos ? hostName : hostName.substr(0, dot);
}

// The alias's extension: the first three characters after the last dot.
std::string AliasExtension(std::string_view hostName) {
  const auto dot = hostName.rfind('.');
  return dot == std::string_view::npos ? std::string() : AliasPart(hostName.substr(dot + 1), 3);
}

// STEM~N.EXT, the stem cut so that the whole stays within eight characters.
std::string NumberedAlias(const std::string& stem, unsigned n, const std::string& ext) {
  const std::string tail = "~" + std::to_string(n);
  std::string alias = stem.substr(0, 8 - std::min<size_t>(tail.size(), 7)) + tail;
  if (!ext.empty()) alias += "." + ext;
  return alias;
}

// The first free number of a stem.
std::string FirstFreeAlias(const std::string& stem, const std::string& ext, std::set<std::string>& taken) {
  for (unsigned n = 1;; ++n) {
    std::string alias = NumberedAlias(stem, n, ext);
    if (taken.insert(alias).second) return alias;
  }
}

// The names every form shows as they are: valid 8.3 names in upper case, the
// first of two alike but for case. The rest need an alias; they are listed
// in host byte order.
struct ShortNamePass {
  std::vector<std::string> dosNames;
  std::set<std::string> taken;
  std::vector<size_t> needAlias;
};

ShortNamePass TakeShortNames(const std::vector<std::string>& hostNames) {
  ShortNamePass pass;
  pass.dosNames.resize(hostNames.size());
  std::vector<size_t> order(hostNames.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });
  for (size_t i : order) {
    const std::string& h = hostNames[i];
    if (h.empty() || h[0] == '.') continue;
    if (IsShortName(h)) {
      std::string upper = AsciiUpper(h);
      if (pass.taken.insert(upper).second) {
        pass.dosNames[i] = std::move(upper);
        continue;
      }
    }
    pass.needAlias.push_back(i);
  }
  return pass;
}

uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Five base-32 characters (25 bits) that depend on every byte of the name
// without its extension and on nothing else. The letters that read as
// digits are left out.
std::string NameHash(std::string_view base) {
  static constexpr char kBase32[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  uint64_t h = Fnv1a64(base);
  h ^= h >> 32;
  std::string out(5, '0');
  for (int k = 4; k >= 0; --k, h >>= 5) out[size_t(k)] = kBase32[h & 31];
  return out;
}

// The alias stem of the build before: two letters of the name and four
// hexadecimal digits of FNV-1a over the whole name, folded to 16 bits.
std::string HexStemOfWholeName(std::string_view hostName) {
  uint32_t h = 2166136261u;
  for (char c : hostName) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  h = (h ^ (h >> 16)) & 0xFFFFu;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits(4, '0');
  for (int k = 3; k >= 0; --k, h >>= 4) digits[size_t(k)] = kHex[h & 15];
  std::string prefix = AliasPart(BaseOf(hostName), 2);
  return (prefix.empty() ? "_" : prefix) + digits;
}

// The first build's stem: the name's first eight letters.
std::string FirstLettersStem(std::string_view hostName) {
  std::string base = AliasPart(BaseOf(hostName), 8);
  return base.empty() ? "_" : base;
}

// The aliases of a build before, over the same short-name pass: stems
// numbered in host byte order.
std::vector<std::string> EarlierDosNames(const std::vector<std::string>& hostNames,
                                         std::string (*stemOf)(std::string_view)) {
  ShortNamePass pass = TakeShortNames(hostNames);
  for (size_t i : pass.needAlias)
    pass.dosNames[i] = FirstFreeAlias(stemOf(hostNames[i]), AliasExtension(hostNames[i]), pass.taken);
  return pass.dosNames;
}

}  // namespace

std::string AliasStem(std::string_view hostName) {
  const std::string_view base = BaseOf(hostName);
  std::string prefix = AliasPart(base, 1);
  if (prefix.empty()) prefix = "_";
  return prefix + NameHash(base);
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

std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames, const ArrivalOf& arrival) {
  ShortNamePass pass = TakeShortNames(hostNames);
  // An alias comes from its own host name alone, so files that come and go
  // beside it never change it. Names of one stem and extension are numbered
  // in the order they came, so a newcomer never takes the alias of a file
  // that had it.
  std::map<std::string, std::vector<size_t>> byAlias;
  for (size_t i : pass.needAlias) {
    const std::string& h = hostNames[i];
    byAlias[AliasStem(h) + "." + AliasExtension(h)].push_back(i);
  }
  for (auto& [key, group] : byAlias) {
    if (group.size() > 1 && arrival) {
      std::vector<std::pair<int64_t, size_t>> came;
      for (size_t i : group) came.emplace_back(arrival(i), i);
      std::stable_sort(came.begin(), came.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (size_t k = 0; k < group.size(); ++k) group[k] = came[k].second;
    }
    for (size_t i : group)
      pass.dosNames[i] = FirstFreeAlias(AliasStem(hostNames[i]), AliasExtension(hostNames[i]), pass.taken);
  }
  return pass.dosNames;
}

size_t FindByEarlierAlias(const std::vector<std::string>& hostNames, std::string_view dosName) {
  if (dosName.find('~') == std::string_view::npos) return kNoEarlierAlias;
  for (auto stemOf : {HexStemOfWholeName, FirstLettersStem}) {
    const std::vector<std::string> names = EarlierDosNames(hostNames, stemOf);
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == dosName && !IsShortName(hostNames[i])) return i;
  }
  return kNoEarlierAlias;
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
