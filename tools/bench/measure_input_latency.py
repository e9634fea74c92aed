#!/usr/bin/env python3
"""Input latency of the real game: from a key press sent to the X server (XTest) to the first
present after the game read it, which is the present of the frame whose update used it.

  DISPLAY=:77 tools/bench/measure_input_latency.py GAME_DIR [PRESSES]
  SDL_RENDER_DRIVER=opengl DISPLAY=:77 tools/bench/measure_input_latency.py GAME_DIR

The game runs at the title in a window (pointer over it, so it has the keyboard), with
OSTREL_INPUT_LOG set; the presses (Down and Up in turn, which only move the title's cursor)
are sent at uneven moments, so they fall on every part of a frame.
"""
import ctypes
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_MS = 1000 / 60


def main():
    game = os.path.abspath(sys.argv[1])
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("no X display (set DISPLAY)")
    keys = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(name)) for name in (b"Down", b"Up")]

    work = tempfile.mkdtemp(prefix="ostrel-input-")
    for sub in ("data", "graphic", "sound"):
        if os.path.exists(os.path.join(game, sub)):
            os.symlink(os.path.realpath(os.path.join(game, sub)), os.path.join(work, sub))
    log = os.path.join(work, "input.log")
    env = dict(os.environ, OSTREL_INPUT_LOG=log,
               SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    proc = subprocess.Popen([os.path.join(game, "ostrel"), "--window", "--data-dir", work,
                             "--user-dir", work], cwd=work, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)  # to the title
    # Without a window manager the keyboard follows the pointer: put it on the window.
    xtst.XTestFakeMotionEvent(display, -1, 10, 10, 0)
    x11.XFlush(display)
    time.sleep(0.1)
    sent = []
    rng = random.Random(1)
    for i in range(presses):
        code = keys[i % 2]
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        x11.XFlush(display)
        sent.append(time.clock_gettime(time.CLOCK_MONOTONIC) * 1e6)
        time.sleep(0.05)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
        time.sleep(0.1 + rng.random() * 0.1)
    time.sleep(0.2)
    proc.terminate()
    proc.wait()

    shown = []
    with open(log) as f:
        for line in f:
            if line.startswith("#"):
                continue
            read, present = (int(v) for v in line.split())
            shown.append((read, present))
    shutil.rmtree(work, ignore_errors=True)
    latencies = []
    for t in sent:
        after = [p for r, p in shown if r >= t]
        if after:
            latencies.append((min(after) - t) / 1000)
    if not latencies:
        sys.exit("the game read none of the presses")
    latencies.sort()
    print("key sent to present: median %.1f ms (%.2f frames), %.1f-%.1f ms, %d of %d presses"
          % (statistics.median(latencies), statistics.median(latencies) / FRAME_MS,
             latencies[0], latencies[-1], len(latencies), presses))


if __name__ == "__main__":
    main()
