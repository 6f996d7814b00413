#!/usr/bin/env bash
# Frames a second in the web page while the default world map is dragged,
# in headless Chromium through the DevTools protocol (the browser tests'
# driver): the page's own frames (requestAnimationFrame) and the program's
# pictures, while the pointer moves every 8 ms, as a mouse reports it (the
# browser hands the page one move a frame).
#   bench/page_drag_fps.sh PAGE_DIR [MOVES] [mouse|touch] [DISPLAY] [PROJECTION_KEYS] [filled]
# PAGE_DIR is the built page (build/web-build/web); PROJECTION_KEYS choose
# a projection first (e.g. "<Alt>PO<Esc>" for the orthographic); "filled"
# fills the land and water (as the address's land= and water=).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
page=$(cd "$1" && pwd)
moves=${2:-240}
pointer=${3:-mouse}
display=${4:-VGA}
choose=${5:-}
fills=
[ "${6:-}" = filled ] && fills='&land=%2300aa00&water=%235555ff'
chromium=$(command -v chromium || command -v chromium-browser || command -v google-chrome)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch=false
[ "$pointer" = touch ] && touch=true
# Three passes to and fro across the map's middle.
keys=$(node -e 'process.stdout.write(JSON.stringify(process.argv[1] + "<Alt>R<Enter>"))' "$choose")
cat > "$work/job.json" <<EOF
{"chromium": "$chromium", "page": "$page", "profile": "$work/profile", "stepTimeoutMs": 300000,
 "steps": [
  {"open": "?bare=1&display=$display&mouse=1$fills"},
  {"keys": $keys},
  {"drag": [[200, 240], [440, 250]], "moves": $moves, "touch": $touch, "every": 8, "out": "$work/a.json"},
  {"drag": [[440, 240], [200, 230]], "moves": $moves, "touch": $touch, "every": 8, "out": "$work/b.json"},
  {"drag": [[200, 240], [440, 240]], "moves": $moves, "touch": $touch, "every": 8, "out": "$work/c.json"}
 ]}
EOF
node "$root/tests/web/cdp_driver.mjs" "$work/job.json"
node - "$work" <<'EOF'
const fs = require('fs');
const dir = process.argv[2];
const runs = ['a', 'b', 'c'].map((n) => JSON.parse(fs.readFileSync(`${dir}/${n}.json`, 'utf8')));
function rate(times) {
  if (times.length < 2) return 0;
  return (times.length - 1) * 1000 / (times[times.length - 1] - times[0]);
}
function gaps(times) {
  const g = [];
  for (let i = 1; i < times.length; ++i) g.push(times[i] - times[i - 1]);
  return g.sort((a, b) => a - b);
}
const pct = (sorted, p) => sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
for (const [i, r] of runs.entries()) {
  const fg = gaps(r.frames), pg = gaps(r.pictures);
  console.log(`drag ${i + 1}: page frames ${r.frames.length} at ${rate(r.frames).toFixed(1)}/s ` +
              `(gap median ${pct(fg, 0.5).toFixed(1)} ms, 95% ${pct(fg, 0.95).toFixed(1)} ms); ` +
              `program pictures ${r.pictures.length} at ${rate(r.pictures).toFixed(1)}/s ` +
              `(gap median ${pct(pg, 0.5).toFixed(1)} ms, 95% ${pct(pg, 0.95).toFixed(1)} ms)`);
}
EOF
