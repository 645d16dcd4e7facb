#!/usr/bin/env bash
# Plays every committed replay (*.input under tests/ and Assets/) twice with BIN, writing a hash
# of the world after each frame (--world-hash), and fails unless both runs agree frame by frame;
# with OTHER (another build's dewfall, e.g. the sanitizer build) its run must agree as well.
# A replay starts in the scene a "# scene: NAME" line names, else in "Level N" for a file named
# levelN_..., else in the first scene.  tools/determinism.sh BIN [OTHER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
other=${2:-}
if [ -n "$other" ] && [ ! -x "$other" ]; then
  echo "determinism.sh: no $other to compare with; comparing the runs of $bin only"
  other=
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scene_of() {
  local named
  named=$(sed -n 's/^# scene: //p' "$1" | head -n 1)
  if [ -n "$named" ]; then
    echo "$named"
  elif [[ $(basename "$1") =~ ^level([0-9]+)_ ]]; then
    echo "Level ${BASH_REMATCH[1]}"
  fi
}

run() { # binary replay out
  local scene data
  scene=$(scene_of "$2")
  data=$(mktemp -d -p "$work")
  local args=(--headless --data-dir "$data" --replay "$2" --frames 20000 --world-hash "$3")
  if [ -n "$scene" ]; then
    args+=(--scene "$scene")
  fi
  SDL_AUDIODRIVER=dummy "$1" "${args[@]}" >/dev/null
}

count=0
while IFS= read -r replay; do
  name=$(basename "$replay")
  run "$bin" "$replay" "$work/$name.1"
  run "$bin" "$replay" "$work/$name.2"
  runs=("$work/$name.2")
  if [ -n "$other" ]; then
    run "$other" "$replay" "$work/$name.other"
    runs+=("$work/$name.other")
  fi
  for r in "${runs[@]}"; do
    if ! cmp -s "$work/$name.1" "$r"; then
      first=$(diff "$work/$name.1" "$r" | sed -n '2p')
      echo "determinism.sh: $name: the runs part at ${first:-the end} ($r)" >&2
      exit 1
    fi
  done
  count=$((count + 1))
done < <(find "$root/tests" "$root/Assets" -name '*.input' | sort)
if [ "$count" -eq 0 ]; then
  echo "determinism.sh: no replays found" >&2
  exit 1
fi
echo "determinism.sh: $count replays, every run alike frame by frame"
