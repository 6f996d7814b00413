#!/usr/bin/env bash
# fuzz_seconds_test.sh SOURCE_DIR WORK
# The fuzzing time scripts/fuzz.sh takes (KLUX_FUZZ_SECONDS in test.sh): 0
# fuzzes nothing and builds nothing (libFuzzer would take 0 as no limit at
# all), and a time that is no whole number of seconds is refused.
set -euo pipefail
source_dir=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
build=$work/build-fuzz

out=$(KLUX_FUZZ_BUILD=$build timeout 60 "$source_dir/scripts/fuzz.sh" 0 2>&1) || fail "fuzz.sh 0 failed: $out"
grep -q "nothing fuzzed" <<< "$out" || fail "fuzz.sh 0 did not say it fuzzed nothing: $out"
[ ! -e "$build" ] || fail "fuzz.sh 0 configured a fuzz build"

for seconds in -5 ten 1.5; do
  if out=$(KLUX_FUZZ_BUILD=$build timeout 60 "$source_dir/scripts/fuzz.sh" "$seconds" 2>&1); then
    fail "fuzz.sh '$seconds' was taken: $out"
  fi
  grep -q "whole number of seconds" <<< "$out" || fail "fuzz.sh '$seconds': $out"
  [ ! -e "$build" ] || fail "fuzz.sh '$seconds' configured a fuzz build"
done
echo "ok"
