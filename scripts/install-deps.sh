#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need (with --data, the generators' too).
# Runs apt-get update once, only when something is missing; does nothing when all is there.
# With --world-art it adds Blender, which only the world art's renderer (`make world`) needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  liblua5.2-dev libluabind-dev libboost-dev libloki-dev libtinyxml-dev
  zlib1g-dev libflac-dev libogg-dev libvorbis-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation fonts-comic-neue fonts-wqy-microhei
  libjpeg62-turbo-dev libpng-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-apps imagemagick
  python3-cairo python3-numpy pngquant optipng fonts-wqy-microhei
)
if [ "${1:-}" = "--world-art" ]; then
  packages+=(blender)
fi

# `install-deps.sh --data` adds the data generators' tools (`make data`); the build and the tests need none.
if [ "${1:-}" = "--data" ]; then
  packages+=(python3 sox fluidsynth fluid-soundfont-gm vorbis-tools)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
