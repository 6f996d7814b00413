#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace klux {

// DOS file names: up to 8 characters, optionally "." and up to 3 more, in
// upper case. Host names that do not fit are shown under an alias BASE~N.EXT.

// True when the character may stand in a name the program can type and list.
bool IsShortNameChar(char c);

// True when `hostName` is a valid 8.3 name apart from letter case.
bool IsShortName(std::string_view hostName);

// A name as DOS keeps it: letters a to z in upper case, the base cut to 8 and
// the extension to 3 characters. Returns "" for a name DOS refuses (empty,
// a second ".", a wildcard or a character such as "+", "|" or a control code).
std::string NormalizeDosName(std::string_view name);

// The DOS names of the entries of one host directory, in the order of
// `hostNames`. Names that are valid 8.3 names are shown in upper case; the
// others, and the second of two names that differ only in case, get aliases
// BASE~N.EXT numbered in host byte order, so the same directory always gives
// the same aliases. Entries whose name begins with "." get "" (not shown).
std::vector<std::string> AssignDosNames(const std::vector<std::string>& hostNames);

// DOS wildcard match of an 8.3 name against a pattern such as "*.*",
// "*.CNF" or "MAP?.DAT": "?" stands for one character or none, "*" for the
// rest of the base or extension. Both are expected in upper case.
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

}  // namespace klux
