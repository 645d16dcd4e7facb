#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, FreeType, SDL2_ttf and Box2D for WebAssembly from Debian's
# source packages, once: a library already in the prefix is not built again.
#   tools/web/build-deps.sh SOURCES PREFIX
# SOURCES holds the unpacked source trees (tools/web/fetch-sources.sh); PREFIX gets the headers,
# the static libraries and their CMake packages.
set -euo pipefail
src=$(realpath "$1")
prefix=$(realpath -m "$2")
work="$prefix/../work"
jobs=${DW_JOBS:-4}
mkdir -p "$prefix" "$work"

common=(
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev
)

# build NAME STAMP-FILE SOURCE-FOLDER CMAKE-OPTIONS...
build() {
  local name=$1 stamp=$2 dir=$3
  shift 3
  if [ -e "$prefix/$stamp" ]; then
    return
  fi
  local found=("$src"/$dir)
  echo "web deps: building $name"
  rm -rf "$work/$name"
  emcmake cmake -S "${found[0]}" -B "$work/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log"; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; exit 1; }
}

build SDL2 lib/libSDL2.a SDL2-* \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_PTHREADS=OFF
# Vendored: with stb_image it needs no other library, and its package then asks for none.
build SDL2_image lib/libSDL2_image.a SDL2_image-* \
  -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build SDL2_mixer lib/libSDL2_mixer.a SDL2_mixer-* \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build freetype lib/libfreetype.a freetype-* \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build SDL2_ttf lib/libSDL2_ttf.a SDL2_ttf-* \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
build box2d lib/libbox2d.a box2d-* \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# nlohmann/json is header-only: the distribution's copy, beside the others so that the
# cross-compiling build finds it without searching the host's include folder.
if [ ! -e "$prefix/include/nlohmann/json.hpp" ]; then
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
fi
