#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz with libFuzzer, AddressSanitizer and UBSan
# for SECONDS each (default 60; 0 fuzzes nothing): ./scripts/fuzz.sh [SECONDS] [TARGET...]
# Needs clang (Debian's clang and libclang-rt-dev); without it nothing is
# fuzzed and the committed corpora are still replayed by CTest.
# New inputs go to build-fuzz/corpus/NAME, crashes to build-fuzz/crashes/NAME;
# the committed seeds in tests/fuzz/corpus/NAME are only read.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: the fuzzing time must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
# libFuzzer takes -max_total_time=0 as no limit at all.
if ((10#$seconds == 0)); then
  echo "fuzz.sh: 0 seconds; nothing fuzzed"
  exit 0
fi
if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz.sh: clang is not installed; nothing fuzzed" >&2
  exit 0
fi
build=${KLUX_FUZZ_BUILD:-$root/build-fuzz}
jobs=${KLUX_JOBS:-$(nproc)}
mkdir -p "$build"
# -O1 with line tables: a finding's stack still names its lines, and the
# build takes about half the time of -O2 with full debugging information.
if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DKLUX_FUZZ=ON -DKLUX_TESTS=OFF -DKLUX_BENCH=OFF \
         -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" \
         "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" &&
       cmake --build "$build" --target fuzz_targets -j"$jobs"; } >"$build/build.log" 2>&1; then
  tail -40 "$build/build.log" >&2
  echo "fuzz.sh: the fuzz targets did not build (log: $build/build.log)" >&2
  exit 1
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in "$root"/tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$src" _fuzz.cpp)
    targets+=("$name")
  done
fi
# One target a core at a time; each says how it went when it ends.
fuzz_one() {
  local name=$1 corpus="$build/corpus/$1" crashes="$build/crashes/$1"
  mkdir -p "$corpus" "$crashes"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" "$root/tests/fuzz/corpus/$name" \
      >"$build/$name.log" 2>&1; then
    return 1
  fi
}
failed=()
ended=
pending=("${targets[@]}")
declare -A running=()
report() {  # the target of a finished job, by its process
  local pid=$1 status=$2 name=${running[$1]}
  unset "running[$pid]"
  if ((status != 0)); then
    failed+=("$name")
    echo "fuzz.sh: $name failed" >&2
    tail -40 "$build/$name.log" >&2
  else
    echo "fuzz.sh: $name for ${seconds}s: $(grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/$name.log" | tr '\n' ' ')"
  fi
}
while ((${#pending[@]} || ${#running[@]})); do
  while ((${#pending[@]})) && ((${#running[@]} < jobs)); do
    fuzz_one "${pending[0]}" &
    running[$!]=${pending[0]}
    pending=("${pending[@]:1}")
  done
  status=0
  wait -n -p ended || status=$?
  report "$ended" "$status"
done
if ((${#failed[@]})); then
  echo "fuzz.sh: failed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
