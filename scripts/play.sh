#!/usr/bin/env bash
# Installs what is missing, builds the game with its assets and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
cd build/game
exec ./ostrel
