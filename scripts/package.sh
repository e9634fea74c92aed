#!/usr/bin/env bash
# Builds the game and its assets without the tests and makes a Debian package with CPack:
# build-package/quenmark_<version>_<arch>.deb. Install it with `sudo apt install ./<file>.deb`.
# Usage: scripts/package.sh [cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "$@"
cmake --build "$dir" -j "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/*.deb
