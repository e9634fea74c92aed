#!/usr/bin/env bash
# Replays play the same on other machines: builds ostrel-replay for WebAssembly (Debian's
# emscripten, run under Node) and for ARM64 (Debian's cross compiler, run under qemu-user),
# plays the nine demos and a long Maniacs game (in both languages) with each, and checks every
# summary line, state hash included, against the native build's.
#   scripts/cross-check.sh [NATIVE_BUILD_DIR]   (default: build, with its game folder)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
game="$PWD/$native/game"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lean builds: only ostrel-replay, one job each, the game's own flags.
cross_flags=(-G Ninja -DOSTREL_DESKTOP=OFF -DOSTREL_WERROR=ON -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_CXX_FLAGS_RELEASE=-O2)
echo "== WebAssembly build (emscripten $(emcc --version | head -1 | grep -o '[0-9][0-9.]*' | head -1))"
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser needs acorn from Debian's tree
emcmake cmake -S . -B build-wasm "${cross_flags[@]}" > "$work/wasm-configure.log"
cmake --build build-wasm -j 1 --target ostrel-replay
echo "== ARM64 build"
cmake -S . -B build-arm64 "${cross_flags[@]}" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake > "$work/arm64-configure.log"
cmake --build build-arm64 -j 1 --target ostrel-replay

# Every compile of both passes -ffp-contract=off (ARM64 would fuse multiply-adds without it,
# clang within expressions).
for dir in build-wasm build-arm64; do
  if grep '"command"' "$dir/compile_commands.json" | grep -v -- '-ffp-contract=off'; then
    echo "$dir: a compile without -ffp-contract=off" >&2
    exit 1
  fi
done

echo "== the replays, played natively"
"$native/tools/autopilot/ostrel-autopilot" "$game" --long-game "$work/long-maniacs.rpy"
replays=()
for n in 1 2 3 4 5 6 7 8 9; do replays+=("$game/data/demo$n.rpy"); done
replays+=("$work/long-maniacs.rpy")
for r in "${replays[@]}"; do
  "$game/ostrel-replay" --game-dir "$game" "$r" > "$work/$(basename "$r").native"
  # The demos' summaries were recorded on the desktop back end; ostrel-replay runs on the
  # bare one: the two must agree.
  json="${r%.rpy}.json"
  if [[ -f $json ]] && ! cmp -s "$json" "$work/$(basename "$r").native"; then
    echo "$(basename "$r"): ostrel-replay gives $(cat "$work/$(basename "$r").native")," \
         "recorded $(cat "$json")" >&2
    exit 1
  fi
done

# The long game again in English: its talks break their lines by the game's own widths, the
# same on every machine.
"$game/ostrel-replay" --game-dir "$game" --lang en "$work/long-maniacs.rpy" > "$work/english.native"

failed=0
same() {  # same <machine> <what> <got> <want>
  if [[ "$3" == "$4" ]]; then
    echo "$1 $2: same ($4)"
  else
    echo "$1 $2: DIFFERENT: $3, natively $4" >&2
    failed=1
  fi
}
check() {
  local machine=$1
  shift
  for r in "${replays[@]}"; do
    local want got
    want=$(cat "$work/$(basename "$r").native")
    got=$("$@" --game-dir "$game" "$r") || true
    same "$machine" "$(basename "$r")" "$got" "$want"
  done
  got=$("$@" --game-dir "$game" --lang en "$work/long-maniacs.rpy") || true
  same "$machine" "long-maniacs.rpy in English" "$got" "$(cat "$work/english.native")"
}
echo "== WebAssembly under Node $(node --version)"
check wasm node --no-experimental-fetch build-wasm/game/ostrel-replay.js
echo "== ARM64 under qemu-user"
check arm64 qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/game/ostrel-replay
exit $failed
