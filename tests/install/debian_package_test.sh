#!/usr/bin/env bash
# debian_package_test.sh BUILD_DIR SOURCE_DIR WORK VERSION
# cpack -G DEB makes klux_VERSION_ARCH.deb: the program's libraries are
# required, those only the modules need (SDL2, Cairo, GDAL) recommended;
# lintian finds no error; unpacked with dpkg-deb -x, the tree runs.
set -euo pipefail
build=$1 source_dir=$2 work=$3 version=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/out/klux_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"

dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
[[ $depends == *libc6* && $depends == *libpng16* ]] || fail "Depends lacks the program's libraries: $depends"
# The description names every file the renderer writes.
description=$(dpkg-deb -f "$deb" Description)
for format in PNG SVG PDF GeoTIFF GeoPackage GeoJSON; do
  grep -qw "$format" <<< "$description" || fail "the description does not name $format: $description"
done
# A package in both fields would be asked for at two versions.
names() { tr ',' '\n' <<< "$1" | sed 's/^ *//; s/[ (].*//' | grep -v '^$' | sort -u; }
both=$(comm -12 <(names "$depends") <(names "$recommends"))
[ -z "$both" ] || fail "in Depends and Recommends alike: $both ($depends / $recommends)"
for lib in libsdl2 libcairo2 libgdal; do
  [[ $depends != *$lib* ]] || fail "$lib is required: $depends"
  [[ $recommends == *$lib* ]] || fail "$lib is not recommended: $recommends"
done

lintian --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
! grep -q '^E:' "$work/lintian.log" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$work/unpacked"
[ -f "$work/unpacked/usr/share/man/man1/klux.1.gz" ] || fail "no compressed manual page"
[ -f "$work/unpacked/usr/share/doc/klux/copyright" ] || fail "no copyright file"
"$(dirname "$0")/check_installed_tree.sh" "$work/unpacked/usr" "$source_dir" "$work/runs"
