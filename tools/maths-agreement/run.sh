#!/usr/bin/env bash
# Builds agreement.cpp for the desktop (g++) and for the browser (Emscripten, run in node) and prints, for
# each maths function, how many of its results differ between the two builds' libraries.
#   tools/maths-agreement/run.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs # Debian's emscripten needs its node modules from there
g++ -O2 -std=c++20 -o "$work/desktop" "$here/agreement.cpp"
em++ -O2 -std=c++20 -sENVIRONMENT=node -o "$work/browser.js" "$here/agreement.cpp" 2>/dev/null
"$work/desktop" >"$work/desktop.txt"
# This emscripten's loader fetches its wasm with node's own fetch, which takes no file paths.
node --no-experimental-fetch "$work/browser.js" >"$work/browser.txt"
paste -d ' ' "$work/desktop.txt" "$work/browser.txt" |
  awk '{ n[$1]++; if ($3 != $6) d[$1]++ } END { for (f in n) printf "%-7s %6d of %d differ\n", f, d[f], n[f] }' |
  sort
