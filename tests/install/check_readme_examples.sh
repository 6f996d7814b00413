#!/usr/bin/env bash
# check_readme_examples.sh KLUX SOURCE_DIR WORK
# The README's command examples (its indented lines that start build/klux)
# work as written from the top of a fresh clone: run in a folder that has
# the repository's data/ and the built program as build/klux, each ends
# with status 0, says nothing on standard error, and writes the file its
# --output names.
set -euo pipefail
klux=$1 source_dir=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/build"
ln -s "$source_dir/data" "$work/data"
ln -s "$klux" "$work/build/klux"
# The program's data folder is none, as a test's: the example must not lean
# on the world map of the build folder.
export KLUX_TEST_DATA_DIR=

examples=0
while IFS= read -r line; do
  command=${line#"${line%%[! ]*}"}
  examples=$((examples + 1))
  echo "$command"
  status=0
  (cd "$work" && bash -c "$command") > "$work/out.txt" 2> "$work/err.txt" || status=$?
  [ "$status" -eq 0 ] || fail "status $status: $command: $(cat "$work/err.txt")"
  [ ! -s "$work/err.txt" ] || fail "standard error: $command: $(cat "$work/err.txt")"
  if [[ $command =~ --output[=\ ]([^ ]+) ]]; then
    [ -s "$work/${BASH_REMATCH[1]}" ] || fail "no ${BASH_REMATCH[1]}: $command"
  fi
done < <(grep -E '^ {4,}build/klux ' "$source_dir/README.md")
[ "$examples" -gt 0 ] || fail "the README shows no build/klux example"
echo "ok: $examples examples"
