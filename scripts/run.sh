#!/usr/bin/env bash
# Set up, build and start KARTOLUX in the directory it is run from; the default
# world map is found beside the program when that directory has none.
# Standard output is the program's alone: setting up and building write to
# standard error, so `run.sh --crs X.CNF > x.txt` keeps the program's words.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
{
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$root/build" -DKLUX_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKLUX_WORLD_MAP_BESIDE_PROGRAM=ON >/dev/null
  cmake --build "$root/build" --target klux -j"$(nproc)"
} >&2
exec "$root/build/klux" "$@"
