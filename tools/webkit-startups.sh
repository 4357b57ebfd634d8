#!/usr/bin/env bash
# Builds the browser version with its function names kept (build/web-profiling/, its own build tree beside
# scripts/web's) and starts it in WebKitGTK again and again (tools/webkit-startups.mjs): a measuring tool for
# start-up traps, not part of scripts/test.
#   tools/webkit-startups.sh [--starts N] [--at-once N] [--jsc OPTION=VALUE]...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps --web >&2
export NODE_PATH=/usr/share/nodejs # Debian's emscripten needs its node modules from there
web/build-libs.sh
emcmake cmake -S . -B build/web-profiling-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCLAWLINE_WEB_OUT="$(pwd)/build/web-profiling" -DCLAWLINE_WEB_FUNCTION_NAMES=ON >/dev/null
cmake --build build/web-profiling-cmake -j "${JOBS:-$(nproc)}" >&2
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
exec node tools/webkit-startups.mjs build/web-profiling "$@"
