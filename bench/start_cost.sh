#!/usr/bin/env bash
# The CPU time and peak memory of a headless start to the first screen and
# exit, over many starts, less the same number of starts of /bin/true (what
# any program costs to start on this machine).
#
#   bench/start_cost.sh [KLUX] [STARTS]
#
# KLUX is the program (default build-rel/klux, else build-dev/klux); STARTS
# the number of starts (default 100).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=find_klux.sh
source "$here/bench/find_klux.sh" "${1:-}"
starts="${2:-100}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# An empty key script ends the program at the first key it waits for: the
# start screen, drawn in full.
python3 - "$starts" "$klux" <<'PY'
import os, subprocess, sys
starts, klux = int(sys.argv[1]), sys.argv[2]
def run(cmd):
    cpu = 0.0
    for _ in range(starts):
        child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit("start_cost: %s ended with status %d" % (cmd[0], status))
        cpu += usage.ru_utime + usage.ru_stime
    return cpu / starts
# Interleaved rounds, so that both see the same machine.
k_total = t_total = 0.0
for _ in range(5):
    k_total += run([klux, "--headless", "--keys", ""])
    t_total += run(["/bin/true"])
k, t = k_total / 5, t_total / 5
print("headless start to the first screen: %.2f ms CPU (%.2f ms less /bin/true's %.2f ms)"
      % (k * 1e3, (k - t) * 1e3, t * 1e3))
# The peak from GNU time: the rusage of a child forked from Python counts
# Python's own pages from before the exec.
peaks = []
for _ in range(5):
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", "peak.txt", klux, "--headless", "--keys", ""],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        peaks.append(int(open("peak.txt").read().split()[-1]))
    except (OSError, ValueError, IndexError):
        pass
if peaks:
    print("peak resident memory: %.1f MB" % (max(peaks) / 1024))
PY
