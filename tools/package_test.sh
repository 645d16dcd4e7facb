#!/usr/bin/env bash
# Packs the built game (cpack: .tar.gz and .deb), unpacks each into a temporary root without
# installing anything on the system, plays a committed replay with the unpacked game and
# fails unless its saved game matches the build tree's byte for byte, and unless the unpacked
# game reads its data from where it was unpacked.  tools/package_test.sh BUILD_DIR BUILT_DEWFALL
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
built=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DEWFALL_ASSETS DEWFALL_DATA_DIR
export SDL_AUDIODRIVER=dummy

replay=$root/tests/fixtures/levels/level1_complete.input
play() { # dewfall data-dir
  mkdir -p "$2"
  "$1" --headless --scene "Level 1" --replay "$replay" --frames 6000 --data-dir "$2" >/dev/null
}
fail() { echo "package_test.sh: $*" >&2; exit 1; }

if ! (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  fail "cpack failed"
fi
tgz=$(ls "$work"/out/*.tar.gz)
deb=$(ls "$work"/out/*.deb)
mkdir -p "$work/tgz" "$work/deb"
tar -xzf "$tgz" -C "$work/tgz" --strip-components=1
dpkg-deb -x "$deb" "$work/deb"

play "$built" "$work/saves/built"
[ -s "$work/saves/built/SaveData.json" ] || fail "the build tree's game saved nothing"
for unpacked in "$work/tgz" "$work/deb/usr"; do
  name=$(basename "$(dirname "$unpacked")")-$(basename "$unpacked")
  game=$unpacked/bin/dewfall
  [ -x "$game" ] || fail "no bin/dewfall in $unpacked"
  for file in share/applications/dewfall.desktop share/icons/hicolor/256x256/apps/dewfall.png \
    share/dewfall/Assets/Scenes/SceneList.json; do
    [ -s "$unpacked/$file" ] || fail "$name lacks $file"
  done
  [ ! -e "$unpacked/share/dewfall/Assets/Scripts" ] || fail "$name ships the game's sources"
  "$game" --version | grep -qx "Dewfall [0-9.]*" || fail "$name: --version says no version"
  play "$game" "$work/saves/$name"
  cmp "$work/saves/built/SaveData.json" "$work/saves/$name/SaveData.json" ||
    fail "$name: the unpacked game's save differs from the build tree's"
  # Without its unpacked level the game must fail: it reads its own data, not the source tree's.
  rm "$unpacked/share/dewfall/Assets/Scenes/Level 1.scene.json"
  if "$game" --headless --scene "Level 1" --frames 2 --data-dir "$work/saves/$name" \
    >/dev/null 2>&1; then
    fail "$name reads its data from somewhere else than where it was unpacked"
  fi
done
echo "package_test.sh: the .tar.gz and the .deb play as the build tree does"
