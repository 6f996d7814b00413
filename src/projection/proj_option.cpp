// Checking the words of --proj: the name, the centre and PROJ's further parameters.
#include "projection/proj_option.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "projection/design_crs.h"

namespace klux {
namespace {

// What the design decides, not PROJ's parameters: the sphere and its
// radius, units, false origin, scale and axes, the prime meridian, the
// wrapping of longitudes, grids and transformations, and the oblique
// transformation the program makes itself.
bool DesignOwns(const std::string& key) {
  static const std::set<std::string> owned = {
      "R",        "R_A",      "R_V",       "R_a",  "R_g",    "R_h",     "R_lat_a", "R_lat_g",  "a",          "b",
      "e",        "es",       "f",         "rf",   "ellps",  "datum",   "towgs84", "nadgrids", "geoidgrids", "units",
      "vunits",   "to_meter", "vto_meter", "x_0",  "y_0",    "k",       "k_0",     "axis",     "pm",         "over",
      "lon_wrap", "geoc",     "type",      "init", "wktext", "no_defs", "approx",  "south"};
  return owned.count(key) || key.rfind("o_", 0) == 0;
}

bool KeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
// A number, a name or a list of them: never a blank, a quote, a path or
// another parameter.
bool ValueCharacter(char c) { return KeyCharacter(c) || c == '.' || c == '-' || c == '+' || c == ','; }

// A number of degrees written as a decimal number.
bool Degrees(const std::string& text, double& value) {
  if (text.empty() || text.size() > 40) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

std::string ParseProjOption(std::string_view text, CatalogueChoice& choice) {
  if (text.size() > 1000) return "it is longer than PROJ's parameters ever are";
  // A control character would end the one line the refusal is told in.
  for (char ch : text)
    if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\t') || ch == 0x7f) return "it holds a control character";
  CatalogueChoice c;
  std::set<std::string> seen;
  std::vector<std::string> further;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string word(text.substr(i, end - i));
    i = end;
    if (word.size() < 2 || word[0] != '+') return "\"" + word + "\" is no PROJ parameter: they are +NAME=VALUE";
    const size_t eq = word.find('=');
    const std::string key = word.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
    const std::string value = eq == std::string::npos ? "" : word.substr(eq + 1);
    if (key.empty()) return "\"" + word + "\" has no parameter name";
    for (char ch : key)
      if (!KeyCharacter(ch)) return "\"" + word + "\" is no PROJ parameter";
    for (char ch : value)
      if (!ValueCharacter(ch)) return "the value of +" + key + " holds a character PROJ's parameters never hold";
    if (!seen.insert(key).second) return "+" + key + " is given twice";
    if (key == "proj") {
      if (value.empty()) return "+proj needs the name of a projection";
      for (char ch : value)
        if (!KeyCharacter(ch)) return "\"" + value + "\" is no name of PROJ's projections";
      c.Name = value;
    } else if (key == "lon_0") {
      double lon = 0;
      if (!Degrees(value, lon) || std::fabs(lon) > 360) return "+lon_0 needs degrees from -360 to 360";
      lon = std::remainder(lon, 360.0);
      c.CentralMeridian = lon == -180.0 ? 180.0 : lon;
    } else if (key == "lat_0") {
      double lat = 0;
      if (!Degrees(value, lat) || std::fabs(lat) > 90) return "+lat_0 needs degrees from -90 to 90";
      c.CentreLatitude = lat == 0 ? 0.0 : lat;
    } else if (DesignOwns(key)) {
      return "+" + key + " is the design's to set, not PROJ's: leave it out";
    } else {
      further.push_back(word);
    }
  }
  if (c.Name.empty()) return "it names no projection: give +proj=NAME";
  for (const std::string& word : further) c.Parameters += (c.Parameters.empty() ? "" : " ") + word;
  choice = std::move(c);
  return {};
}

std::string ProjOptionText(const CatalogueChoice& choice) {
  std::string text = "+proj=" + choice.Name;
  if (choice.CentralMeridian != 0) text += " +lon_0=" + ProjNumber(choice.CentralMeridian);
  if (choice.CentreLatitude != 0) text += " +lat_0=" + ProjNumber(choice.CentreLatitude);
  if (!choice.Parameters.empty()) text += " " + choice.Parameters;
  return text;
}

}  // namespace klux
