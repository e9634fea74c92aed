#!/usr/bin/env bash
# Installs what is missing, builds the game with its assets and runs every test.
# Extra arguments go to CMake (CI passes -DOSTREL_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh build -DOSTREL_TESTS=ON "$@"
ctest --test-dir build --output-on-failure -j "$(nproc)"
