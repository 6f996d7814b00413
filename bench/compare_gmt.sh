#!/usr/bin/env bash
# Times the whole default job of this program against GMT drawing the same
# world, in CPU time (user + system, children included), in interleaved
# pairs, and prints the ratio per resolution.
#
#   bench/compare_gmt.sh [KLUX] [PAIRS] [RESOLUTION...]
#
# KLUX is the program (default build-rel/klux, else build-dev/klux); PAIRS the
# number of pairs per resolution (default 10); RESOLUTION any of low,
# intermediate, high, full, full-all (default: low and intermediate). The job:
# start headless, Run of the default world map, the PNG screenshot, exit.
# GMT's job:
#   gmt coast -R-180/180/-80/80 -JM16c -D<r> -W0.25p -N1 -Ir -png
# Then the filled world at low resolution: the default design, saved as a
# design file, rendered to a 2000-pixel PNG with --land and --water, against
#   gmt coast -R-180/180/-80/80 -JM16c -Dl -G0/160/0 -S192/192/255 -png
# (the goal: a ratio of 0.1 or less).
# with the GSHHG data of the same resolution. The world files come from
# data/ (low, intermediate) or are made by tools/world_map/make_world_map.py
# (high, full, which need gmt-gshhg-high or gmt-gshhg-full) and kept in
# ~/.cache/klux-bench. The world map tool drops the points that fall in the
# same whole minute as the one before; full-all is the world as GMT draws it
# at full resolution: every point of `gmt coast -M` for -W, -N1 and -Ir, in
# whole minutes, nothing dropped (about 13.3 million records, 80 MB), made
# here. scripts/install-deps.sh --bench installs GMT, every GSHHG resolution
# and Ghostscript.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=find_klux.sh
source "$here/bench/find_klux.sh" "${1:-}"
pairs="${2:-10}"
shift $(( $# > 2 ? 2 : $# ))
resolutions=("$@")
[ ${#resolutions[@]} -eq 0 ] && resolutions=(low intermediate)

if ! command -v gmt > /dev/null || ! command -v gs > /dev/null; then
  echo "compare_gmt: gmt or Ghostscript, which gmt needs for PNG, is not installed" \
       "(Debian: gmt gmt-gshhg-low ghostscript); nothing to compare"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# CPU seconds (user + system, with the children it waited for) of a command
# run in a directory, to the microsecond: the resource use wait4 reports;
# then its wall-clock seconds.
cpu_seconds() {
  local dir="$1"
  shift
  (cd "$dir" && TMPDIR="$dir" python3 -c '
import os, subprocess, sys, time
start = time.monotonic()
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(child.pid, 0)
print("%.6f %.6f" % (usage.ru_utime + usage.ru_stime, time.monotonic() - start))
' "$@")
}

letter_of() {
  case "$1" in low) echo l ;; intermediate) echo i ;; high) echo h ;; full | full-all) echo f ;; *) return 1 ;; esac
}

# Every point of GMT's shorelines (class 1), national borders (class 2) and
# rivers (class 7) at full resolution as a class-coded world file: one line
# per segment GMT hands over, each point rounded to whole minutes and kept,
# even where it repeats the one before.
make_all_points_world() {
  local out="$1"
  {
    gmt coast -Rd -Df -M -W | sed 's/^>.*/> 1/'
    gmt coast -Rd -Df -M -N1 | sed 's/^>.*/> 2/'
    gmt coast -Rd -Df -M -Ir | sed 's/^>.*/> 7/'
  } | python3 -c '
import sys
from array import array
words = array("h")
code = 0
for line in sys.stdin:
    if line.startswith(">"):
        code = int(line[1:]) * 1000
        continue
    fields = line.split()
    if len(fields) < 2 or code == 0:
        continue
    words.extend((code, int(round(float(fields[1]) * 60)), int(round(float(fields[0]) * 60))))
    code = 1  # the points after a line start continue its line
words.append(0)
if sys.byteorder != "little":
    words.byteswap()
with open(sys.argv[1], "wb") as f:
    words.tofile(f)
' "$out"
}

world_file() {
  local resolution="$1" file
  case "$resolution" in
    low) file="$here/data/KLUX4.MAP" ;;
    intermediate) file="$here/data/KLUX4I.MAP" ;;
    *) # Making the full-resolution files takes minutes, so they are kept between runs.
       local cache="${XDG_CACHE_HOME:-$HOME/.cache}/klux-bench"
       file="$cache/world_$resolution.MAP"
       if [ ! -s "$file" ]; then
         mkdir -p "$cache"
         if [ "$resolution" = full-all ]; then
           make_all_points_world "$file.part" 2> /dev/null || return 1
         else
           python3 "$here/tools/world_map/make_world_map.py" -r "$resolution" -o "$file.part" > /dev/null 2>&1 || return 1
         fi
         mv "$file.part" "$file"
       fi ;;
  esac
  [ -s "$file" ] && echo "$file"
}

echo "klux: $klux"
echo "GMT:  $(gmt --version)"
echo "machine: $(uname -m), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores"
echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
for resolution in "${resolutions[@]}"; do
  letter="$(letter_of "$resolution")" || { echo "unknown resolution $resolution" >&2; exit 2; }
  if ! world="$(world_file "$resolution")"; then
    echo "$resolution: no world file (GSHHG data of that resolution missing?); skipped"
    continue
  fi
  kdir="$work/klux_$resolution" gdir="$work/gmt_$resolution"
  mkdir -p "$kdir" "$gdir"
  cp "$world" "$kdir/KLUX4.MAP"
  # One untimed run each, so that both start from warm caches.
  cpu_seconds "$kdir" "$klux" --headless --keys "<Alt>R<Enter><Shot shot.png>" > /dev/null
  cpu_seconds "$gdir" gmt coast -R-180/180/-80/80 -JM16c "-D$letter" -W0.25p -N1 -Ir -png map > /dev/null
  if [ ! -s "$kdir/shot.png" ] || [ ! -s "$gdir/map.png" ]; then
    echo "$resolution: a job wrote no picture; skipped"
    continue
  fi
  # Every record is three 16-bit words, and a lone 0 ends the file.
  size="$(stat -c %s "$world")"
  echo "$resolution: $(basename "$world"), $(awk -v s="$size" 'BEGIN { printf "%.1f MB, %d records", s / 1e6, (s - 2) / 6 }')"
  ratios=()
  ktotal=0 gtotal=0 kwall=0 walls=()
  for ((i = 0; i < pairs; ++i)); do
    read -r k w < <(cpu_seconds "$kdir" "$klux" --headless --keys "<Alt>R<Enter><Shot shot.png>")
    read -r g _ < <(cpu_seconds "$gdir" gmt coast -R-180/180/-80/80 -JM16c "-D$letter" -W0.25p -N1 -Ir -png map)
    kwall="$(awk -v a="$kwall" -v b="$w" 'BEGIN { print a + b }')"
    walls+=("$w")
    ktotal="$(awk -v a="$ktotal" -v b="$k" 'BEGIN { print a + b }')"
    gtotal="$(awk -v a="$gtotal" -v b="$g" 'BEGIN { print a + b }')"
    ratios+=("$(awk -v k="$k" -v g="$g" 'BEGIN { if (g > 0) printf "%.4f", k / g; else print "nan" }')")
  done
  median="$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
  printf '%-13s klux %.4f s  GMT %.4f s  (CPU, mean of %d pairs)  ratio of sums %.4f  median pair ratio %.4f\n' \
    "$resolution" "$(awk -v t="$ktotal" -v n="$pairs" 'BEGIN { print t / n }')" \
    "$(awk -v t="$gtotal" -v n="$pairs" 'BEGIN { print t / n }')" "$pairs" \
    "$(awk -v k="$ktotal" -v g="$gtotal" 'BEGIN { print (g > 0) ? k / g : "nan" }')" "$median"
  # A large file is read on a second core while the first draws: the time
  # the job takes differs from its CPU time.
  wmedian="$(printf '%s\n' "${walls[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
  printf '%-13s klux wall-clock %.4f s mean, %.4f s median, load average %s\n' "" \
    "$(awk -v t="$kwall" -v n="$pairs" 'BEGIN { print t / n }')" "$wmedian" "$(cut -d' ' -f1-3 /proc/loadavg)"
done

# The filled world: land and water, low resolution.
fdir="$work/klux_filled" gfdir="$work/gmt_filled"
mkdir -p "$fdir" "$gfdir"
cp "$here/data/KLUX4.MAP" "$fdir/KLUX4.MAP"
(cd "$fdir" && "$klux" --headless --keys "<Alt>MVWORLD.CNF<Enter><Enter>" > /dev/null 2>&1) || true
if [ ! -s "$fdir/WORLD.CNF" ]; then
  echo "filled: the default design could not be saved; skipped"
  exit 0
fi
filled_klux=("$klux" --render WORLD.CNF --output filled.png --land '#00a000' --water '#c0c0ff')
filled_gmt=(gmt coast -R-180/180/-80/80 -JM16c -Dl -G0/160/0 -S192/192/255 -png map)
cpu_seconds "$fdir" "${filled_klux[@]}" > /dev/null
cpu_seconds "$gfdir" "${filled_gmt[@]}" > /dev/null
if [ ! -s "$fdir/filled.png" ] || [ ! -s "$gfdir/map.png" ]; then
  echo "filled: a job wrote no picture; skipped"
  exit 0
fi
ratios=()
ktotal=0 gtotal=0
for ((i = 0; i < pairs; ++i)); do
  read -r k _ < <(cpu_seconds "$fdir" "${filled_klux[@]}")
  read -r g _ < <(cpu_seconds "$gfdir" "${filled_gmt[@]}")
  ktotal="$(awk -v a="$ktotal" -v b="$k" 'BEGIN { print a + b }')"
  gtotal="$(awk -v a="$gtotal" -v b="$g" 'BEGIN { print a + b }')"
  ratios+=("$(awk -v k="$k" -v g="$g" 'BEGIN { if (g > 0) printf "%.4f", k / g; else print "nan" }')")
done
median="$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')"
printf '%-13s klux %.4f s  GMT %.4f s  (CPU, mean of %d pairs)  ratio of sums %.4f  median pair ratio %.4f\n' \
  "filled" "$(awk -v t="$ktotal" -v n="$pairs" 'BEGIN { print t / n }')" \
  "$(awk -v t="$gtotal" -v n="$pairs" 'BEGIN { print t / n }')" "$pairs" \
  "$(awk -v k="$ktotal" -v g="$gtotal" 'BEGIN { print (g > 0) ? k / g : "nan" }')" "$median"
