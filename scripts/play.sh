#!/usr/bin/env bash
# Installs what playing needs, builds the game with its assets (no tests) and starts it.
# Arguments go to the game (ostrel --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TESTS=OFF
cmake --build build -j "$(nproc)" --target ostrel game_data game_pictures game_sounds game_demos
exec build/game/ostrel "$@"
