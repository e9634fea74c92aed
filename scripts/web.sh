#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ with Debian's emscripten.
# Usage: scripts/web.sh [--serve]   (--serve: then serves it at http://127.0.0.1:8000)
# The pictures and sounds come from a desktop build's game folder (build/game, made first
# when missing; OSTREL_WEB_ASSETS names another).
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
[[ "${1:-}" == "--serve" ]] && serve=1

assets=${OSTREL_WEB_ASSETS:-$PWD/build/game}
if [[ ! -d "$assets/graphic" || ! -d "$assets/sound" ]]; then
  echo "== generating the pictures and sounds (desktop build)"
  scripts/build.sh build
  assets=$PWD/build/game
fi

# Debian's emscripten finds its optimiser's acorn only through NODE_PATH with another Node.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
python=/usr/bin/python3
[[ -x "$python" ]] || python=python3

echo "== fonts"
"$python" scripts/web_fonts.py build-web/fonts \
  "$(readlink -f /usr/share/fonts/truetype/fonts-japanese-gothic.ttf)" \
  "$(fc-match -f '%{file}' 'DejaVu Sans')"

# The photographs (JPEG) come with what turns the page's decode of each into the desktop's
# (web/jpeg_fix.cpp): the game folder's pictures linked into build-web/graphic beside those
# files. Done again when the game folder's pictures change.
if [[ ! -f build-web/graphic.stamp || -n "$(find "$assets/graphic" -newer build-web/graphic.stamp -print -quit)" ]]; then
  echo "== pictures"
  rm -rf build-web/graphic build-web/graphic.stamp
  mkdir -p build-web
  c++ -std=c++20 -O2 -o build-web/web_jpeg_fix web/jpeg_fix.cpp -ljpeg -lpng
  cp -al "$assets/graphic" build-web/graphic 2>/dev/null || cp -a "$assets/graphic" build-web/graphic
  find build-web/graphic -name '*.jpg' -print0 |
    xargs -0 -r -n 32 -P "${OSTREL_JOBS:-2}" build-web/web_jpeg_fix
  touch build-web/graphic.stamp
fi

echo "== compile"
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_WEB=ON \
  -DOSTREL_WEB_DATA="$assets" -DOSTREL_WEB_GRAPHIC="$PWD/build-web/graphic" \
  -DOSTREL_WEB_FONTS="$PWD/build-web/fonts" -DOSTREL_WERROR=ON
# The link packs the data too, which the build cannot see change: always link again.
rm -f build-web/cmake/index.js
cmake --build build-web/cmake -j "${OSTREL_JOBS:-2}"

rm -rf build-web/site
mkdir -p build-web/site
cp web/index.html build-web/cmake/index.js build-web/cmake/index.wasm \
   build-web/cmake/index.data build-web/site/
du -b build-web/site/* | awk '{ printf "%-32s %7.2f MB\n", $2, $1 / 1048576; t += $1 }
                              END { printf "%-32s %7.2f MB\n", "total", t / 1048576 }'

if [[ $serve -eq 1 ]]; then
  echo "== serving at http://127.0.0.1:8000 (Ctrl+C stops)"
  cd build-web/site && exec "$python" -m http.server 8000 --bind 127.0.0.1
fi
