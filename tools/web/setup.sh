#!/usr/bin/env bash
# Installs what the browser build needs, only what is missing: Debian's emscripten, Node.js and
# the few tools the build calls, and the source packages of the libraries (after enabling the
# distribution's source lists). With "test", also what the browser tests need: Chromium, npm and
# the test driver from npm.
#   tools/web/setup.sh SOURCES-FOLDER [test]
set -euo pipefail
sources=$1
mode=${2:-build}
here=$(dirname "$(realpath "$0")")

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

packages=(emscripten node-acorn cmake ninja-build imagemagick fonts-dejavu-core nlohmann-json3-dev)
if ! command -v node >/dev/null; then
  packages+=(nodejs)
fi
if [ "$mode" = test ]; then
  packages+=(chromium)
  if ! command -v npm >/dev/null; then
    packages+=(npm)
  fi
fi
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

# The library sources, from the distribution's source packages.
source_packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d)
trees=(SDL2-* SDL2_image-* SDL2_mixer-* SDL2_ttf-* freetype-* box2d-*)
mkdir -p "$sources"
need_sources=0
for t in "${trees[@]}"; do
  if ! compgen -G "$sources/$t/CMakeLists.txt" >/dev/null; then
    need_sources=1
  fi
done
if [ $need_sources -eq 1 ]; then
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    . /etc/os-release
    echo "web setup: enabling Debian's source packages for $VERSION_CODENAME"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$VERSION_CODENAME" "$VERSION_CODENAME" |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/dewfall-src.sources >/dev/null
    "${sudo_cmd[@]}" apt-get update -q
  fi
  echo "web setup: fetching the sources of ${source_packages[*]}"
  (cd "$sources" && apt-get source -q --download-only "${source_packages[@]}" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  for t in "${trees[@]}"; do
    if ! compgen -G "$sources/$t/CMakeLists.txt" >/dev/null; then
      for archive in "$sources"/*.orig.tar.*; do
        case $archive in *.asc) continue ;; esac
        tar -xf "$archive" -C "$sources"
      done
      break
    fi
  done
  for t in "${trees[@]}"; do
    compgen -G "$sources/$t/CMakeLists.txt" >/dev/null ||
      { echo "web setup: no source of $t in $sources" >&2; exit 1; }
  done
fi

# The browser tests' driver: playwright-core runs the installed Chromium, it downloads none.
if [ "$mode" = test ] && [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "web setup: installing the test driver from npm"
  npm ci --prefix "$here" --no-audit --no-fund --loglevel=error
fi
