#!/usr/bin/env bash
# check_installed_tree.sh ROOT SOURCE_DIR WORK
# Runs the klux of an installed tree (ROOT/bin/klux, with ROOT/lib/klux and
# ROOT/share/klux around it) as a user would, from folders of its own:
# - a headless Run of the default world map, found only in share/klux, draws
#   the same CGM as a Run with the map in the start directory;
# - "Select Font" finds the fonts there;
# - --render loads klux-render.so from lib/klux and writes a PNG and its
#   world file; --list-projections and --proj load klux-proj.so;
# - a window (SDL's dummy driver) loads klux-sdl.so from lib/klux.
set -euo pipefail
root=$1 source_dir=$2 work=$3
klux=$root/bin/klux
fail() { echo "FAIL ($root): $*" >&2; exit 1; }

[ -x "$klux" ] || fail "no bin/klux"
for module in klux-sdl.so klux-gis.so klux-render.so klux-geo.so klux-proj.so; do
  [ -f "$root/lib/klux/$module" ] || fail "no lib/klux/$module"
  [ ! -e "$root/bin/$module" ] || fail "$module lies beside the program, so its lookup is not tested"
done
[ ! -e "$root/bin/KLUX4.MAP" ] || fail "KLUX4.MAP lies beside the program"

rm -rf "$work"
mkdir -p "$work/with_map" "$work/user"
cp "$source_dir/data/KLUX4.MAP" "$work/with_map/"
run_keys='<Cells start.txt><Alt>IGWORLD.CGM<Enter><Enter><Alt>R<Enter><Alt>MVWORLD.CNF<Enter><Enter>'
(cd "$work/with_map" && "$klux" --headless --keys "$run_keys") || fail "the Run with the map in C: failed"
(cd "$work/user" && "$klux" --headless --keys "$run_keys") || fail "the Run from an empty folder failed"
grep -q "To draw the default world map" "$work/user/start.txt" ||
  fail "the start screen does not offer the world map from share/klux: $(cat "$work/user/start.txt")"
cmp -s "$work/with_map/WORLD.CGM" "$work/user/WORLD.CGM" ||
  fail "the Run from an empty folder did not draw the world map of share/klux"

(cd "$work/user" && "$klux" --headless --keys '<Alt-M>S<Enter><Cells font.txt>') || fail "Select Font failed"
! grep -q "Font file not in" "$work/user/font.txt" || fail "the fonts of share/klux were not found"

(cd "$work/with_map" && "$klux" --render WORLD.CNF --output world.png --width 400 2> render.err) ||
  fail "--render failed: $(cat "$work/with_map/render.err")"
[ ! -s "$work/with_map/render.err" ] || fail "--render complained: $(cat "$work/with_map/render.err")"
[ "$(head -c 8 "$work/with_map/world.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "--render wrote no PNG"
[ -s "$work/with_map/world.pgw" ] || fail "--render wrote no world file"

# PROJ's catalogue comes from lib/klux/klux-proj.so, and --proj draws through it.
"$klux" --list-projections | grep -q "^wintri	Winkel Tripel$" || fail "--list-projections did not list Winkel tripel"
(cd "$work/with_map" && "$klux" --render WORLD.CNF --output goode.png --width 300 --proj '+proj=igh' 2> proj.err) ||
  fail "--render --proj failed: $(cat "$work/with_map/proj.err")"

(cd "$work/user" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$klux" --keys '<Quit>') ||
  fail "the window module did not load"
echo "ok: $root"
