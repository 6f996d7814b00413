#!/usr/bin/env bash
# run_output_test.sh SOURCE_DIR WORK
# scripts/run.sh passes the program's standard output on alone: what setting
# up and building print goes to standard error, so that
# `run.sh --crs X.CNF > f` keeps only the program's words. Run on a copy of
# the scripts with stand-ins for dpkg-query, apt-get, sudo and cmake that
# print as the real ones do, one package missing.
set -euo pipefail
source_dir=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/root/scripts" "$work/bin"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/install-deps.sh" "$work/root/scripts/"

cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
[ "${*: -1}" = cmake ] && exit 1
printf 'install ok installed'
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "Setting up $*"
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
# Configuring says what it found; building lists its steps and leaves a
# program that prints its help.
cat > "$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
if [ "$1" = --build ]; then
  echo "[ 50%] Building CXX object CMakeFiles/klux.dir/src/main.cpp.o"
  echo "[100%] Built target klux"
  mkdir -p "$2"
  printf '#!/bin/sh\necho "usage: klux $*"\n' > "$2/klux"
  chmod +x "$2/klux"
else
  echo "-- Configuring done"
fi
STUB
chmod +x "$work/bin/"*

out=$(PATH="$work/bin:$PATH" "$work/root/scripts/run.sh" --help 2> "$work/stderr") ||
  fail "run.sh failed: $(cat "$work/stderr")"
[ "$out" = "usage: klux --help" ] || fail "standard output holds more than the program's: $out"
grep -q "Built target klux" "$work/stderr" || fail "the build's lines are lost: $(cat "$work/stderr")"
grep -q "Installing: cmake" "$work/stderr" || fail "the missing package is not named: $(cat "$work/stderr")"
echo "ok"
