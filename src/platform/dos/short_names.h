// DOS 8.3 names and the aliases host names are listed under.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klux {

// DOS file names: up to 8 characters, optionally "." and up to 3 more, in
// upper case. Host names that do not fit are shown under an alias made from
// the name itself: its first letter, five base-32 characters of a hash of
// the name without its extension, "~1" and the first three letters of its
// extension ("naturalearth_countries.shp" is "N" + 5 characters + "~1.SHP",
// and its .shx and .dbf differ from it only in the extension).

// True when the character may stand in a name the program can type and list.
bool IsShortNameChar(char c);

// True when `hostName` is a valid 8.3 name apart from letter case.
bool IsShortName(std::string_view hostName);

// A name as DOS keeps it: letters a to z in upper case, the base cut to 8 and
// the extension to 3 characters. Returns "" for a name DOS refuses (empty,
// a second ".", a wildcard or a character such as "+", "|" or a control code).
std::string NormalizeDosName(std::string_view name);

// The first six characters of the alias of a host name: one of the name and
// the five characters of its hash.
std::string AliasStem(std::string_view hostName);

// When the entry hostNames[index] came into its directory, as a number that
// grows with time (its birth time where the file system keeps one).
using ArrivalOf = std::function<int64_t(size_t index)>;

// The DOS names of the entries of one host directory, in the order of
// `hostNames`. Names that are valid 8.3 names are shown in upper case; the
// others, and the second of two names that differ only in case, get the
// alias of their own name, STEM~1.EXT. Other files coming or going never
// change it: only names whose aliases would be alike (one chance in
// millions for two names of one letter and extension) are numbered ~2, ~3
// ... in the order they arrived, so the newcomer takes the next number;
// `arrival` is asked only then, and without it, or between names that
// arrived together, host byte order decides. Entries whose name begins
// with "." get "" (not shown).
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames, const ArrivalOf& arrival = {});

// The aliases earlier builds gave the names of a directory still find them
// (designs keep them, users type them from memory): the name's first eight
// letters numbered ~1, ~2 ... in the directory's (host byte) order
// ("LONGCO~1.MAP"), and two letters with four hexadecimal digits of a hash
// of the whole name ("LO50C5~1.MAP"). The index in `hostNames` of the name
// `dosName` (an 8.3 name in upper case) stood for under either, the later
// first, or kNoEarlierAlias.
inline constexpr size_t kNoEarlierAlias = size_t(-1);
size_t FindByEarlierAlias(const std::vector<std::string>& hostNames, std::string_view dosName);

// DOS wildcard match of an 8.3 name against a pattern such as "*.*",
// "*.CNF" or "MAP?.DAT": "?" stands for one character or none, "*" for the
// rest of the base or extension. Both are expected in upper case.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace klux
