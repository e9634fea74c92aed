#!/usr/bin/env bash
# Installs the Debian 12 packages ostrel needs. Does nothing when they are all present;
# uses sudo when not run as root.
#   --play  what building the game and its assets needs (the default)
#   --test  that, and what the tests, benchmarks, sanitizers, fuzzing and CI need
#   --web   what the web page (scripts/web.sh) and its tests in headless Chromium need
set -euo pipefail

choice=play
for arg in "$@"; do
  case "$arg" in
    --play) choice=play ;;
    --test) choice=test ;;
    --web) choice=web ;;
    *) echo "usage: scripts/install-deps.sh [--play|--test|--web]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-ttf-dev
  libogg-dev libvorbis-dev libpng-dev libjpeg-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-dejavu-core
  libcairo2-dev libfluidsynth-dev fluid-soundfont-gm
)
if [[ $choice == test ]]; then
  packages+=(
    libsdl2-image-dev
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth libx11-dev
    desktop-file-utils appstream man-db dpkg-dev file lintian
    libmpfr-dev emscripten g++-aarch64-linux-gnu qemu-user
  )
fi
if [[ $choice == web ]]; then
  packages=(emscripten libstb-dev python3-fonttools chromium fonts-ipafont-gothic fonts-dejavu-core
            fontconfig)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
