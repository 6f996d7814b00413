#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing; with
# --tests also what the tests need (fuzzing, a real X server with a window
# manager and keyboard layouts, PDF reading,
# GDAL's tools, the browser build (with npm) and headless Chromium, and the checks of the
# Debian package, the manual page and the desktop entry); with --bench also the
# programs the benchmarks compare against (GMT with every GSHHG resolution and
# the Ghostscript it needs for PNG).
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libcairo2-dev libfontconfig-dev libxml2-dev fontconfig fonts-urw-base35 fonts-liberation
          libgdal-dev libgeos-dev libproj-dev
          libgtest-dev googletest libbenchmark-dev)
if [ "${1:-}" = "--tests" ]; then
  packages+=(clang libclang-rt-14-dev poppler-utils gdal-bin xvfb xdotool x11-utils x11-xkb-utils openbox
             emscripten node-acorn chromium
             dpkg-dev lintian desktop-file-utils groff)
fi
# The web build takes GDAL for the page from the npm registry; node's own
# npm does, where node came with one.
if [ "${1:-}" = "--tests" ] && ! command -v npm >/dev/null; then
  packages+=(npm)
fi
if [ "${1:-}" = "--bench" ]; then
  packages+=(gmt gmt-gshhg-low gmt-gshhg-high gmt-gshhg-full ghostscript time)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
