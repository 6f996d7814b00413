#!/usr/bin/env bash
# Set up, build and start KARTOLUX in the folder that holds the default world map.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DKLUX_SANITIZE=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target klux -j"$(nproc)"
cd "$root/data"
exec "$root/build/klux" "$@"
