// Reading the machine's answers from the environment variables.
#include "platform/dos/dos_settings.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace klux {
namespace {

// Strips only spaces and tabs from both ends, so a value with a trailing newline or carriage
// return still fails to parse.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole non-negative decimal number no larger than `limit`.
std::optional<int> ParseCount(std::string_view s, int limit) {
  s = Trim(s);
  // Up to nine digits always fit in an int, so from_chars never reports overflow here; "0012" is
  // accepted as 12.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The end check refuses trailing text, so "3x" fails instead of giving 3. A leading "-" is read
  // by from_chars and then refused by the sign check.
  if (ec != std::errc() || end != s.data() + s.size() || value < 0 || value > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DosVersion> ParseDosVersion(std::string_view text) {
  text = Trim(text);
  // Spaces inside the text are refused here because ParseCount trims each piece and would
  // otherwise accept "6 . 22".
  if (text.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  const auto dot = text.find('.');
  // Without a dot, substr(0, npos) is the whole text, so "6" gives 6.0.
  auto major = ParseCount(text.substr(0, dot), 99);
  if (!major) return std::nullopt;
  if (dot == std::string_view::npos) return DosVersion{*major, 0};
  // The minor number is the two digits after the point: 3.1 is 3.10.
  const std::string_view minorText = text.substr(dot + 1);
  // One digit is scaled by ten and two kept as they are: "3.3" gives 3.30 and "6.22" gives 6.22.
  // "6." leaves an empty minor part, which ParseCount refuses.
  if (minorText.size() > 2) return std::nullopt;
  auto minor = ParseCount(minorText, 99);
  if (!minor) return std::nullopt;
  return DosVersion{*major, minorText.size() == 1 ? *minor * 10 : *minor};
}

std::optional<DisplayCodes> ParseDisplayCodes(std::string_view text) {
  std::vector<int> values;
  for (;;) {
    const auto comma = text.find(',');
    // Each piece may reach 65280 so that the fifth, the EGA memory, can exceed 255. The first four
    // are held to 255 further down. An empty piece, as in "3,,0,0", fails.
    auto v = ParseCount(text.substr(0, comma), 255 * 256);
    if (!v) return std::nullopt;
    values.push_back(*v);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // A comma after the fifth value means a sixth would follow, so "3,3,0,0,64,1" is refused.
    if (values.size() == 5) return std::nullopt;
  }
  if (values.size() < 4) return std::nullopt;
  for (size_t i = 0; i < 4; ++i)
    if (values[i] > 255) return std::nullopt;
  DisplayCodes codes{values[0], values[1], values[2], values[3]};
  // With only four values, egaMemoryKb keeps its default of 256.
  if (values.size() == 5) codes.egaMemoryKb = values[4];
  return codes;
}

std::optional<bool> ParseHerculesDriver(std::string_view text) {
  text = Trim(text);
  // Only the exact texts "0" and "1" count after trimming; "01" or "yes" fail.
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

std::string DosSettingsProblem() {
  struct Check {
    const char* name;
    bool (*good)(std::string_view);
    const char* expected;
  } checks[] = {
      {kDosVersionVariable, [](std::string_view v) { return ParseDosVersion(v).has_value(); },
       "a DOS version as major.minor, such as 6.22"},
      {kDisplayVariable, [](std::string_view v) { return ParseDisplayCodes(v).has_value(); },
       "four codes 0-255 (adapter 1, monitor 1, adapter 2, monitor 2) and optionally the EGA memory in KB, "
       "separated by commas, such as 3,3,0,0,64"},
      {kHerculesDriverVariable, [](std::string_view v) { return ParseHerculesDriver(v).has_value(); },
       "0 (driver not installed) or 1 (installed)"},
  };
  // Variables are checked in the order of the table, and only the first bad one is reported. An
  // unset or empty variable is skipped, matching ReadDosSettings, which keeps the default for
  // both.
  for (const Check& c : checks) {
    const char* value = std::getenv(c.name);
    if (!value || !*value || c.good(value)) continue;
    return std::string(c.name) + "=" + value + " cannot be used: expected " + c.expected;
  }
  return {};
}

// Starts from the DosSettings defaults and replaces a field only when its variable parses. A bad
// value is silently ignored here, so the refusal depends on DosSettingsProblem being called.
DosSettings ReadDosSettings() {
  DosSettings s;
  if (const char* v = std::getenv(kDosVersionVariable))
    if (auto parsed = ParseDosVersion(v)) s.version = *parsed;
  if (const char* v = std::getenv(kDisplayVariable))
    if (auto parsed = ParseDisplayCodes(v)) s.display = *parsed;
  if (const char* v = std::getenv(kHerculesDriverVariable))
    if (auto parsed = ParseHerculesDriver(v)) s.herculesDriver = *parsed;
  return s;
}

}  // namespace klux
