// 8.3 aliases: every name listed is a valid DOS name, no two are alike, and
// a directory gives the same aliases whatever order the host lists it in.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/dos/short_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  klux::fuzz::FuzzInput in(data, size);
  // Host names of one directory: no "/", no NUL, no two alike, not "." or "..".
  std::set<std::string> unique;
  std::string name;
  for (char c : in.RestText()) {
    if (c == '\n' || c == '/' || c == '\0') {
      if (!name.empty() && name != "." && name != "..") unique.insert(name);
      name.clear();
      if (unique.size() >= 64) break;
    } else {
      name += c;
    }
  }
  if (!name.empty() && name != "." && name != ".." && unique.size() < 64) unique.insert(name);
  const std::vector<std::string> hostNames(unique.begin(), unique.end());
  const std::vector<std::string> dosNames = klux::AssignDosNames(hostNames);
  KLUX_FUZZ_CHECK(dosNames.size() == hostNames.size());
  std::set<std::string> seen;
  std::map<std::string, std::string> aliasOf;
  for (size_t i = 0; i < hostNames.size(); ++i) {
    const std::string& dos = dosNames[i];
    aliasOf[hostNames[i]] = dos;
    if (hostNames[i][0] == '.') {
      KLUX_FUZZ_CHECK(dos.empty());
      continue;
    }
    if (dos.empty()) continue;
    KLUX_FUZZ_CHECK(klux::NormalizeDosName(dos) == dos);
    KLUX_FUZZ_CHECK(klux::IsShortName(dos));
    KLUX_FUZZ_CHECK(seen.insert(dos).second);
  }
  // The same directory listed in another order.
  std::vector<std::string> reversed(hostNames.rbegin(), hostNames.rend());
  const std::vector<std::string> again = klux::AssignDosNames(reversed);
  for (size_t i = 0; i < reversed.size(); ++i) KLUX_FUZZ_CHECK(again[i] == aliasOf[reversed[i]]);
  return 0;
}
