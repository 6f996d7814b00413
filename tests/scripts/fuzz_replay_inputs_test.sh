#!/usr/bin/env bash
# fuzz_replay_inputs_test.sh REPLAY WORK
# A replay of a crash input that cannot be read is a failure naming the
# file, never "replayed": a mistyped path must not look like a fixed crash.
set -euo pipefail
replay=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
printf 'x' > "$work/seed"

# A file that is there is replayed.
out=$("$replay" "$work/seed" 2>&1) || fail "a readable input failed: $out"
grep -q "^1 inputs replayed" <<< "$out" || fail "a readable input was not replayed: $out"

# /proc/self/mem opens but cannot be read from its start, even by root.
for input in "$work/no-such-crash-file" /proc/self/mem; do
  status=0
  out=$("$replay" "$work/seed" "$input" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "$input: status $status, not 1: $out"
  grep -qF "$input" <<< "$out" || fail "$input is not named: $out"
  ! grep -q "inputs replayed" <<< "$out" || fail "$input counted as replayed: $out"
done
echo "ok"
