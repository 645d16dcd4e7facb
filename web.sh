#!/usr/bin/env bash
# The game in a browser. Installs what is missing, builds the libraries once and the game, then:
#   ./web.sh          serves it at http://localhost:8080/ (PORT=... for another port)
#   ./web.sh test     runs the browser tests in headless Chromium
# Everything it builds stays in build-web/.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-serve}
case $mode in
  serve | test) ;;
  *) echo "usage: ./web.sh [test]" >&2; exit 2 ;;
esac

tools/setup.sh
tools/web/setup.sh build-web/deps/src
# Debian's node finds its packages here; emscripten's tools need acorn from them.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
jobs=${DW_JOBS:-4}
DW_JOBS=$jobs tools/web/build-deps.sh build-web/deps/src build-web/deps/prefix
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

if [ "$mode" = serve ]; then
  exec node tools/web/serve.mjs build-web/site "${PORT:-8080}"
fi
# The tests compare the browser's saved game with the desktop program's.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target dewfall
exec node tools/web/test.mjs
