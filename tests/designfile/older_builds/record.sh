#!/usr/bin/env bash
# Records what the design-file readers of earlier builds do with the host
# sections: for each commit named (default: the builds the fixture covers),
# its design-file reader is built from the project's history and given a
# design with every order of every set of host sections; its answers go to
# tests/designfile/older_builds/COMMIT.txt, which design_sections_test.cpp
# holds the writer's order against. CI never runs this (a fresh clone may
# not carry the history, and building an old tree takes long): run it by
# hand when a build whose reader matters is added to the fixture.
#   tests/designfile/older_builds/record.sh [COMMIT ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(git -C "$here" rev-parse --show-toplevel)"
commits=("$@")
[ ${#commits[@]} -gt 0 ] || commits=(db54ea5 b2293b8)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The driver: the reader of the build it is compiled with, given the 1.30
# items of a default design and the host sections in every order.
cat > "$work/driver.cpp" <<'CPP'
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#if __has_include("model/map_design.h")
#include "model/map_design.h"
#else
#include "core/map_design.h"
#endif
#include "designfile/design_file.h"

struct Section {
  const char* Heading;
  const char* Text;
};
// One entry of each section, as the current writer writes it.
const Section kSections[] = {
    {"GIS layers", "GIS layers\r\n 2 , 1 \r\n\"roads\"\r\n"},
    {"Host names", "Host names\r\n 3 ,\"C:\\Maps\\long name.shp\"\r\n"},
    {"Fills", "Fills\r\n\"#00a000\",\"#c0c0ff\", 1 \r\n"},
};

// What the reader took of the sections, by heading.
template <class Design>
std::string Taken(const Design& d) {
  std::string taken;
  auto add = [&taken](const char* heading) { taken += (taken.empty() ? "" : ", ") + std::string(heading); };
  if constexpr (requires { d.InputFiles[2].HiddenLayers; })
    if (d.InputFiles[2].HiddenLayers == std::vector<std::string>{"roads"}) add("GIS layers");
  if constexpr (requires { d.InputFiles[3].HostName; })
    if (!d.InputFiles[3].HostName.empty()) add("Host names");
  if constexpr (requires { d.Fills; })
    if (d.Fills.GisAreas) add("Fills");
  return taken.empty() ? "nothing" : taken;
}

int main() {
  klux::MapDesign base;
  klux::SetDefaults(base);
  const std::string head = klux::WriteDesignText(base);
  const int n = int(std::size(kSections));
  for (int set = 1; set < (1 << n); ++set) {
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
      if (set & (1 << i)) order.push_back(i);
    do {
      std::string text = head, names;
      for (int i : order) {
        text += kSections[i].Text;
        names += (names.empty() ? "" : ", ") + std::string(kSections[i].Heading);
      }
      klux::MapDesign d = base;
      const klux::DesignReadResult r = klux::ReadDesignText(text, d);
      if (r.Ok()) std::printf("%s -> read %s\n", names.c_str(), Taken(d).c_str());
      else std::printf("%s -> refused (ERROR %d at line %d)\n", names.c_str(), r.Error, r.Line);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}
CPP

for commit in "${commits[@]}"; do
  full="$(git -C "$repo" rev-parse "$commit")"
  tree="$work/$commit"
  mkdir -p "$tree"
  git -C "$repo" archive "$full" | tar -x -C "$tree"
  cmake -S "$tree" -B "$tree/build" -DCMAKE_BUILD_TYPE=Release -DKLUX_TESTS=OFF -DKLUX_BENCH=OFF >/dev/null
  cmake --build "$tree/build" -j2 --target kluxlib >/dev/null
  g++ -std=c++20 -O1 -I"$tree/src" "$work/driver.cpp" "$tree/build/libkluxlib.a" -o "$work/driver-$commit"
  {
    echo "# The design-file reader of commit ${full:0:7} given a design whose host sections"
    echo "# come in the order on the left (recorded by record.sh)."
    "$work/driver-$commit"
  } > "$here/$commit.txt"
  echo "recorded $here/$commit.txt"
done
