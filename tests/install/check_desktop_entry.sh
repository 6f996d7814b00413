#!/usr/bin/env bash
# check_desktop_entry.sh DESKTOP_FILE ICON_FILE
# desktop-file-validate has nothing to say, not even a hint, and the entry
# names the icon that is installed.
set -euo pipefail
desktop=$1 icon=$2
report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report"; exit 1; }
[ -z "$report" ] || { echo "FAIL: $report"; exit 1; }
grep -qx "Icon=$(basename "$icon" .svg)" "$desktop" || { echo "FAIL: the entry does not name $icon"; exit 1; }
