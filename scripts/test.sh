#!/usr/bin/env bash
# Set up, build with AddressSanitizer and UBSan, and run every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests
cmake -S "$root" -B "$root/build" -DKLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DKLUX_WORLD_MAP_BESIDE_PROGRAM=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)"
cd "$root/build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" \
  ctest --output-on-failure -j"$(nproc)" "$@"
