#!/usr/bin/env bash
# check_manual_page.sh KLUX MANUAL_PAGE
# The manual page renders without a warning, and documents every option that
# klux --help lists.
set -euo pipefail
klux=$1 page=$2
warnings=$(groff -man -ww -z "$page" 2>&1) || { echo "$warnings"; exit 1; }
[ -z "$warnings" ] || { echo "FAIL: groff warns:"; echo "$warnings"; exit 1; }
# In roff an option's hyphens are written \-.
text=$(sed 's/\\-/-/g' "$page")
missing=0
for option in $("$klux" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  if ! grep -q -- "$option\([^a-z-]\|$\)" <<< "$text"; then
    echo "FAIL: $option is not in $page"
    missing=1
  fi
done
exit $missing
