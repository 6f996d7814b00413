#!/usr/bin/env bash
# Builds the WebAssembly page and the node unit tests for the browser tests:
# build_page.sh SOURCE_DIR BUILD_DIR. The web preset's folder is configured
# by the preset itself, so the tests and `cmake --build --preset web` share
# one build. Prints how long it took.
set -euo pipefail
src=$1 bin=$2
start=$(date +%s)
if [ ! -f "$bin/CMakeCache.txt" ]; then
  if [ "$(realpath -m "$bin")" = "$(realpath -m "$src/build-web")" ]; then
    (cd "$src" && cmake --preset web >/dev/null)
  else
    emcmake cmake -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=Release -DKLUX_BENCH=OFF >/dev/null
  fi
fi
cmake --build "$bin" -j2
echo "web build: $(( $(date +%s) - start )) s"
