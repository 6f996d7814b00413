// DOS 8.3 names and the aliases host names are listed under.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace klux {

// DOS file names: up to 8 characters, optionally "." and up to 3 more, in
// upper case. Host names that do not fit are shown under an alias made from
// the name itself: its first two letters, four hexadecimal digits of a hash
// of the whole name, "~1" and the first three letters of its extension
// ("naturalearth_countries.shp" is "NA" + 4 digits + "~1.SHP").

// True when the character may stand in a name the program can type and list.
bool IsShortNameChar(char c);

// True when `hostName` is a valid 8.3 name apart from letter case.
bool IsShortName(std::string_view hostName);

// A name as DOS keeps it: letters a to z in upper case, the base cut to 8 and
// the extension to 3 characters. Returns "" for a name DOS refuses (empty,
// a second ".", a wildcard or a character such as "+", "|" or a control code).
std::string NormalizeDosName(std::string_view name);

// The first six characters of the alias of a host name: two of the name and
// the four digits of its hash.
std::string AliasStem(std::string_view hostName);

// The DOS names of the entries of one host directory, in the order of
// `hostNames`. Names that are valid 8.3 names are shown in upper case; the
// others, and the second of two names that differ only in case, get the
// alias of their own name, STEM~1.EXT. Other files coming or going never
// change it: only names whose aliases would be alike are numbered ~2, ~3 ...
// in host byte order. Entries whose name begins with "." get "" (not shown).
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames);

// DOS wildcard match of an 8.3 name against a pattern such as "*.*",
// "*.CNF" or "MAP?.DAT": "?" stands for one character or none, "*" for the
// rest of the base or extension. Both are expected in upper case.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace klux
