#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
# The menus are not built yet, so a plain start goes straight to the story.
if [ $# -eq 0 ]; then
  set -- --scene Darkness
fi
exec build/dewfall "$@"
