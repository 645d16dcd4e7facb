#!/usr/bin/env bash
# Kills a program that saves the game in a loop with SIGKILL at random moments, ROUNDS times
# (1,000 by default), and after each kill checks that the save file is a whole record that no
# finished save is missing from. tools/save_crash.sh [ROUNDS] [SAVE_LOOP binary]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1000}
bin=${2:-build/stress/save_loop}
if [ ! -x "$bin" ]; then
  echo "save_crash.sh: build first (cmake --build --preset default): no $bin" >&2
  exit 2
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
last=0
for ((round = 1; round <= rounds; round++)); do
  "$bin" "$dir" &
  pid=$!
  # 1 to 40 ms: before the first save, inside a write, an fsync or a rename.
  sleep "0.0$(printf '%02d' $((RANDOM % 40 + 1)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  if ! now=$("$bin" --check "$dir" "$last"); then
    echo "save_crash.sh: round $round: $now" >&2
    exit 1
  fi
  last=$now
done
echo "save_crash.sh: $rounds kills, the save whole after each; last count $last"
