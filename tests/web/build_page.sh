#!/usr/bin/env bash
# Builds the WebAssembly page and the node unit tests for the browser tests:
# build_page.sh SOURCE_DIR BUILD_DIR. Prints how long it took.
set -euo pipefail
src=$1 bin=$2
start=$(date +%s)
if [ ! -f "$bin/CMakeCache.txt" ]; then
  emcmake cmake -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=Release -DKLUX_BENCH=OFF >/dev/null
fi
cmake --build "$bin" -j2
echo "web build: $(( $(date +%s) - start )) s"
