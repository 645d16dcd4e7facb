#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries once and the game, then:
#   ./web.sh          serves it at http://localhost:8080/ (PORT=... for another port)
#   ./web.sh test     runs the browser tests in headless Chromium
#   ./web.sh bench    measures downloads, loading and frame rates in headless Chromium
# Serving needs only the web toolchain; the tests and the benchmark also install Chromium and the
# test driver, and the tests build the desktop program to compare saved games.
# Everything it builds stays in build-web/.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-serve}
case $mode in
  serve) setup=build ;;
  test | bench) setup=test ;;
  *) echo "usage: ./web.sh [test | bench]" >&2; exit 2 ;;
esac

tools/web/setup.sh build-web/deps/src "$setup"
# Debian's node finds its packages here; emscripten's tools need acorn from them.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
jobs=${DW_JOBS:-4}
DW_JOBS=$jobs tools/web/build-deps.sh build-web/deps/src build-web/deps/prefix
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

if [ "$mode" = serve ]; then
  exec node tools/web/serve.mjs build-web/site "${PORT:-8080}"
fi
if [ "$mode" = bench ]; then
  exec node tools/web/bench.mjs
fi
# The tests compare the browser's saved game with the desktop program's.
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target dewfall
exec node tools/web/test.mjs
