#!/bin/sh
# Resident memory and frame times of the real game while it plays: starts `ostrel` under a
# virtual X display in a scratch folder that sees the game folder's data, pictures and
# sounds, lets the title start its demo play (after ten idle seconds), samples VmRSS once a
# second and writes the frame-time log.
#   [OSTREL_RSS_SCREEN=1920x1080] tools/bench/measure_rss.sh GAME_DIR [SECONDS] [FRAME_LOG]
set -eu
game=$(cd "${1:?usage: measure_rss.sh GAME_DIR [SECONDS] [FRAME_LOG]}" && pwd)
seconds=${2:-40}
log=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/ostrel-rss-XXXXXX")
for sub in data graphic sound; do
  [ -e "$game/$sub" ] && ln -s "$game/$sub" "$work/$sub"
done
cp "$game/ostrel" "$work/ostrel"
[ -n "$log" ] && log=$(cd "$(dirname "$log")" && pwd)/$(basename "$log") && : > "$log"

cd "$work"
# OSTREL_RSS_SCREEN=WxH picks the virtual screen (1024x768: a 1x window, 1920x1080: 2x).
OSTREL_FRAME_LOG="$log" xvfb-run -a -s "-screen 0 ${OSTREL_RSS_SCREEN:-1024x768}x24" \
  sh -c 'echo $$ > pid; exec ./ostrel --window' &
runner=$!
i=0
while [ ! -s pid ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
pid=$(cat pid)
peak=0
i=0
while [ $i -lt "$seconds" ] && kill -0 "$pid" 2>/dev/null; do
  sleep 1
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ "${rss:-0}" -gt "$peak" ] && peak=$rss
  i=$((i + 1))
done
hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
kill "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
cd / && rm -rf "$work"
echo "VmRSS peak sampled: $((peak / 1024)) MB; VmHWM: $((hwm / 1024)) MB over ${i} s"
