#!/usr/bin/env bash
# Plays replays twice, writing a hash of the world after each frame (--world-hash), and fails
# unless both runs agree frame by frame: twice with BIN, or, given OTHER (another build's
# dewfall: the sanitizer build compares with the normal one), once with each. The replays are
# those named, else every committed one (*.input under tests/ and Assets/). A replay starts in
# the scene a "# scene: NAME" line names, else in "Level N" for a file named levelN_..., else in
# the first scene.  tools/determinism.sh BIN [OTHER|-] [REPLAY...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$1
other=${2:--}
[ "$other" = - ] && other=
shift $(($# < 2 ? $# : 2))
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
  run "${other:-$bin}" "$replay" "$work/$name.2"
  if ! cmp -s "$work/$name.1" "$work/$name.2"; then
    first=$(diff "$work/$name.1" "$work/$name.2" | sed -n '2p')
    echo "determinism.sh: $name: the runs part at ${first:-the end}" >&2
    exit 1
  fi
  count=$((count + 1))
done < <(if [ $# -gt 0 ]; then printf '%s\n' "$@"; else
  find "$root/tests" "$root/Assets" -name '*.input' | sort; fi)
if [ "$count" -eq 0 ]; then
  echo "determinism.sh: no replays found" >&2
  exit 1
fi
echo "determinism.sh: $count replays, both runs of each alike frame by frame"
