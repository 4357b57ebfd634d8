#!/usr/bin/env bash
# Measures the browser build as a phone's browser would see it served: Lighthouse (pinned below, installed
# into build/lighthouse/ of its own) with Debian's chromium, mobile form factor and simulated throttling, on
# the page that scripts/web builds and serves. Prints the four category scores and the start-up figures;
# the whole report is in build/lighthouse/report.report.html. A measuring tool, not part of scripts/test.
#   tools/lighthouse.sh [--port N]
set -euo pipefail
cd "$(dirname "$0")/.."
version=12.2.3
folder=build/lighthouse
port=8093
if [ "${1:-}" = "--port" ]; then
  port="${2:?--port needs a number}"
fi

if ! grep -qs "\"version\": \"$version\"" "$folder/node_modules/lighthouse/package.json"; then
  mkdir -p "$folder"
  npm install --prefix "$folder" --no-audit --no-fund --loglevel=error --no-save "lighthouse@$version" >&2
fi
scripts/web --build-only
node web/serve.mjs build/web --port "$port" >&2 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 1
flags="--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader"
if [ "$(id -u)" -eq 0 ]; then
  flags="$flags --no-sandbox" # Chromium refuses to run as root inside its sandbox
fi
"$folder/node_modules/.bin/lighthouse" "http://127.0.0.1:$port/" --chrome-path=/usr/bin/chromium \
  --chrome-flags="$flags" --form-factor=mobile --throttling-method=simulate --output=json --output=html \
  --output-path="$folder/report" --quiet
node -e '
  const report = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
  const score = (name) => Math.round(report.categories[name].score * 100);
  const audit = (name) => report.audits[name].displayValue || report.audits[name].score;
  console.log(`lighthouse ${report.lighthouseVersion}: performance ${score("performance")}, accessibility ` +
              `${score("accessibility")}, best practices ${score("best-practices")}, SEO ${score("seo")}; ` +
              `first contentful paint ${audit("first-contentful-paint")}, largest contentful paint ` +
              `${audit("largest-contentful-paint")}, total blocking time ${audit("total-blocking-time")}, ` +
              `total payload ${audit("total-byte-weight")}`);
  for (const [id, a] of Object.entries(report.audits)) {
    if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual") {
      console.log(`  below 0.9: ${id} (${a.score}) ${a.displayValue || ""}`);
    }
  }' "$folder/report.report.json"
