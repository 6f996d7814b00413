#!/usr/bin/env bash
# instrumented_refusal_test.sh BUILD_DIR WORK
# A build made for the tests (AddressSanitizer and UBSan) is neither
# installed nor packaged: both stop with one clear line and leave nothing.
set -euo pipefail
build=$1 work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
unset KLUX_INSTALL_INSTRUMENTED

if cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1; then
  fail "cmake --install took the sanitized build: $(cat "$work/install.log")"
fi
grep -qx "klux: .* is a build with AddressSanitizer and UBSan for the tests; install or package the release build instead (.*)" "$work/install.log" ||
  fail "cmake --install did not say why: $(cat "$work/install.log")"
[ -z "$(find "$work" -path "$work/prefix/*" -type f)" ] || fail "cmake --install copied files: $(find "$work/prefix" -type f)"

if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
  fail "cpack packaged the sanitized build: $(cat "$work/cpack.log")"
fi
grep -qx "klux: .* is a build with AddressSanitizer and UBSan for the tests; install or package the release build instead (.*)" "$work/cpack.log" ||
  fail "cpack did not say why: $(cat "$work/cpack.log")"
! ls "$work/out"/*.deb > /dev/null 2>&1 || fail "cpack left a package: $(ls "$work/out")"
echo "ok"
