#!/usr/bin/env bash
# Side by side: the CPU time of `klux --render` on the default design with
# the world map, for PNG (2000 px), SVG and PDF, against GMT drawing the same
# world (`gmt coast ... -png`). Prints each format's ratio; the goal is 0.1
# or less. Skips when gmt, or Ghostscript that gmt needs for PNG, is missing.
# Usage: scripts/render-vs-gmt.sh [path/to/klux]   (default build/klux)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
klux="$(realpath "${1:-$here/build/klux}")"
if ! command -v gmt > /dev/null || ! command -v gs > /dev/null; then
  echo "render-vs-gmt: gmt or gs (Ghostscript) not installed; skipped"
  exit 0
fi
[ -x "$klux" ] || { echo "render-vs-gmt: no klux at $klux" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/data/KLUX4.MAP" "$work/"

# CPU seconds (user + system) of a command and its children, best of 3.
cpu() {
  local best="" t
  for _ in 1 2 3; do
    t=$( { /usr/bin/env TIMEFORMAT='%U %S' bash -c "time ( $* ) > /dev/null 2>&1" ; } 2>&1 | awk '{print $1 + $2}')
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  echo "$best"
}

cd "$work"
# The default design: the program saves it untouched (Map Design, Save Map Design).
"$klux" --headless --keys '<Alt>MVDEFAULT.CNF<Enter><Enter>' > /dev/null
[ -f DEFAULT.CNF ] || { echo "render-vs-gmt: could not save the default design" >&2; exit 1; }

gmt_cpu=$(cpu "gmt coast -R-180/180/-80/80 -JM16c -Dl -W0.25p -N1 -Ir -png gmtmap")
echo "gmt coast -png: ${gmt_cpu} s CPU"
for ext in png svg pdf; do
  k=$(cpu "'$klux' --render DEFAULT.CNF --output map.$ext")
  [ -f "map.$ext" ] || { echo "render-vs-gmt: klux made no map.$ext" >&2; exit 1; }
  echo "klux --render $ext: ${k} s CPU, ratio $(awk "BEGIN{printf \"%.3f\", $k / $gmt_cpu}")"
done
