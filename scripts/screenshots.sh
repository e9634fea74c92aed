#!/usr/bin/env bash
# Makes the store screenshots named in the AppStream metadata from a real game played by the
# gallery: build/desktop/screenshots/{title,stage,boss}.png, 1280x960 (the window's usual size),
# to be published at the address the metadata gives (OSTREL_SCREENSHOT_URL).
# Usage: scripts/screenshots.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
"$build/tools/gallery/ostrel-gallery" "$build/game" "$shots" --route normal >/dev/null
out="$build/desktop/screenshots"
mkdir -p "$out"
pick() {  # pick <moment> <name>: the first shot of that moment, scaled 2x without smoothing
  local file
  file=$(ls "$shots" | grep -- "-$1\.png$" | head -1)
  [[ -n "$file" ]] || { echo "no $1 shot in the gallery" >&2; exit 1; }
  convert "$shots/$file" -filter point -resize 200% "$out/$2.png"
}
pick title title
pick stage1-middle stage
pick boss3-phase2-later boss
ls "$out"
