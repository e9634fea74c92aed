#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with prefix /usr and checks the install tree:
# every file in place, the desktop entry and AppStream metadata valid, the man pages clean,
# and the installed programs finding their data from the install layout; then the same for
# another layout (programs in games/, data in share/games/, another prefix) from a second build.
# Usage: packaging/check_install.sh <build dir>
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
id=io.github.ostrel.Quenmark

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root="$dest/usr"

fail=0
need() {
  if [[ ! -e "$root/$1" ]]; then
    echo "missing from the install tree: /usr/$1" >&2
    fail=1
  fi
}
need bin/ostrel
need bin/ostrel-replay
need share/applications/$id.desktop
need share/metainfo/$id.metainfo.xml
need share/man/man6/ostrel.6.gz
need share/man/man6/ostrel-replay.6.gz
for size in 64 128 256; do need "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
for d in graphic sound data; do need "share/quenmark/$d"; done
need share/quenmark/graphic/screen/title
[[ $fail -eq 0 ]] || exit 1

# Nothing of a player's may be packaged from a portable game folder.
if find "$root" \( -name qmk.txt -o -name score.tav -o -name '*.rpy' -path '*/replay/*' \) | grep -q .; then
  echo "the install tree holds a player's files" >&2
  exit 1
fi

desktop-file-validate "$root/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml"
for page in ostrel ostrel-replay; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/share/man/man6/$page.6.gz" 2>&1 >/dev/null || true)
  if [[ -n "$warnings" ]]; then
    echo "man page $page.6.gz: $warnings" >&2
    exit 1
  fi
done
# The installed programs find their data from the install layout, from any folder.
cd "$dest"
"$root/bin/ostrel" --version | grep -q '^ostrel '
expected=$(cat "$root/share/quenmark/data/demo1.json")
played=$("$root/bin/ostrel-replay" "$root/share/quenmark/data/demo1.rpy")
if [[ "$played" != "$expected" ]]; then
  echo "the installed ostrel-replay played demo1 to $played, not $expected" >&2
  exit 1
fi
# A short run of the installed game keeps the player's files under XDG_DATA_HOME and writes
# nothing into the install tree. SIGTERM quits it as closing the window does.
before=$(cd "$root" && find . | sort | md5sum)
mkdir -p "$dest/home"
HOME="$dest/home" XDG_DATA_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -s TERM 5 "$root/bin/ostrel" || [[ $? -eq 124 ]]
after=$(cd "$root" && find . | sort | md5sum)
if [[ "$before" != "$after" ]]; then
  echo "the installed game wrote into its install tree" >&2
  exit 1
fi
mode=$(stat -c %a "$dest/home/.local/share/quenmark")
if [[ "$mode" != 700 ]]; then
  echo "the player's folder is not private: mode $mode" >&2
  exit 1
fi
echo "install tree checked: $(find "$root" -type f | wc -l) files"

# Another layout, built as the first one was (its compiler launcher too, so a cache serves it).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
layout="$dest/layout"
cmake -S "$source" -B "$layout/build" -G "$(cached CMAKE_GENERATOR)" \
  -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" -DOSTREL_WERROR="$(cached OSTREL_WERROR)" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$(cached CMAKE_CXX_COMPILER_LAUNCHER)" \
  -DCMAKE_C_COMPILER_LAUNCHER="$(cached CMAKE_C_COMPILER_LAUNCHER)" \
  -DOSTREL_TESTS=OFF -DOSTREL_ASSETS=OFF -DCMAKE_INSTALL_PREFIX=/opt/quenmark \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games >/dev/null
cmake --build "$layout/build" --target ostrel ostrel-replay man_pages >/dev/null
DESTDIR="$layout/root" cmake --install "$layout/build" >/dev/null
games="$layout/root/opt/quenmark/games"
# The desktop's own folders stay in share/, only the game's data moves.
for f in "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" share/man/man6/ostrel.6.gz; do
  [[ -e "$layout/root/opt/quenmark/$f" ]] || { echo "missing from the games/ layout: /opt/quenmark/$f" >&2; exit 1; }
done
mkdir -p "$layout/root/opt/quenmark/share/games"
cp -r "$root/share/quenmark" "$layout/root/opt/quenmark/share/games/"
cd "$layout"
played=$("$games/ostrel-replay" "$root/share/quenmark/data/demo1.rpy")
if [[ "$played" != "$expected" ]]; then
  echo "ostrel-replay installed in games/ played demo1 to $played, not $expected" >&2
  exit 1
fi
mkdir -p "$layout/home"
HOME="$layout/home" XDG_DATA_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout -s TERM 3 "$games/ostrel" || [[ $? -eq 124 ]]
echo "install layout games/ + share/games/ checked"
