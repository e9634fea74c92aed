#!/usr/bin/env bash
# Builds the game and its assets without the tests and makes the Debian packages with CPack:
# build-package/quenmark_<version>_<arch>.deb, quenmark-data_<version>_all.deb and the debug
# symbols, quenmark-dbgsym_<version>_<arch>.ddeb. Install the first two together with
# `sudo apt install ./<game>.deb ./<data>.deb`.
# Usage: scripts/package.sh -DOSTREL_MAINTAINER="Name <address>" [other cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --play
# CPack reads the binaries' library dependencies with dpkg-shlibdeps (dpkg-dev) and file.
for p in dpkg-dev file; do
  if [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) != "install ok installed" ]]; then
    if [[ $(id -u) -eq 0 ]]; then sudo=(); else sudo=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$p"
  fi
done
dir=build-package
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "$@"
cmake --build "$dir" -j "$(nproc)"
(cd "$dir" && cpack -G DEB)
ls "$dir"/*.deb "$dir"/*.ddeb
