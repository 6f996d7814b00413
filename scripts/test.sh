#!/usr/bin/env bash
# Set up, build with AddressSanitizer and UBSan in build-test/ (build/ stays
# the release build of run.sh and of installing), run every test, then fuzz
# each fuzz target for a short time (KLUX_FUZZ_SECONDS, 10 by default; 0
# fuzzes nothing). Arguments go to CTest: ./scripts/test.sh -R RenderSession
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-test
# Each step's wall time, so that a slow run shows where it went.
step() { echo "test.sh: $1 after $((SECONDS / 60)) min $((SECONDS % 60)) s"; }
"$root/scripts/install-deps.sh" --tests
step "set up"
# The preset "test": sanitized, Debug, warnings as errors.
(cd "$root" && cmake --preset test >/dev/null)
cmake --build "$build" -j"$(nproc)"
step "built"
# The sanitizer settings are the tests' own CTest properties.
(cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@")
step "tested"
"$root/scripts/fuzz.sh" "${KLUX_FUZZ_SECONDS:-10}"
step "fuzzed"
