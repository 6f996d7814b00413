#!/usr/bin/env bash
# install_tree_test.sh BUILD_DIR SOURCE_DIR WORK
# cmake --install into a scratch prefix, then the prefix moved elsewhere: the
# program must still find its modules and data relative to itself.
set -euo pipefail
build=$1 source_dir=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
for f in bin/klux share/man/man1/klux.1 share/applications/klux.desktop \
         share/icons/hicolor/scalable/apps/klux.svg share/klux/KLUX4I.MAP share/klux/HELV_VGA.FON \
         share/doc/klux/README.md share/doc/klux/copyright share/doc/klux/KLUX4.txt share/doc/klux/FONTS.txt; do
  [ -f "$work/prefix/$f" ] || { echo "FAIL: not installed: $f" >&2; exit 1; }
done
mv "$work/prefix" "$work/moved"
"$(dirname "$0")/check_installed_tree.sh" "$work/moved" "$source_dir" "$work/runs"
