#!/usr/bin/env bash
# Sets up what is missing, builds the game (not its tests and benchmarks), and starts it at the
# main menu. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target dewfall
exec build/dewfall "$@"
