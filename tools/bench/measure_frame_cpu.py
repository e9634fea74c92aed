#!/usr/bin/env python3
"""Processor time a frame of the real game (all its threads: drawing, present, sound mixing,
event polling) on the title and in the attract demo, in a display given by $DISPLAY (an Xvfb
of the wanted size: 1024x768 gives a 1x window, 1920x1080 a 2x one). Frames are counted in
the game's frame log; the title runs from 3 to 9 s after launch, the demo from 14 to 24 s
(it starts after ten idle seconds on the title).

The title picks one of three demos from the clock's seconds when it starts it (which one
changes the cost by up to a fifth), so the game is launched at the moment that makes it
start the demo asked for: 0, 1 or 2 (the default 2, the costliest).

  DISPLAY=:1 SDL_AUDIODRIVER=dummy tools/bench/measure_frame_cpu.py GAME_DIR [DEMO]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def frames(log):
    with open(log) as f:
        return sum(1 for line in f if line and not line.startswith("#"))


def wait_for_launch_moment(demo):
    # The demo starts about 10.3 s after launch; a launch a tenth into a second lands its
    # choice safely inside the tenth second after, whose residue mod 3 picks the demo.
    while True:
        now = time.time()
        second = int(now)
        launch = second + 1.1
        if (second + 1 + 10) % 3 == demo:
            time.sleep(launch - now)
            return
        time.sleep(second + 1 - now + 0.01)


def main():
    game = os.path.abspath(sys.argv[1])
    demo = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    work = tempfile.mkdtemp(prefix="ostrel-cpu-")
    for sub in ("data", "graphic", "sound"):
        if os.path.exists(os.path.join(game, sub)):
            os.symlink(os.path.realpath(os.path.join(game, sub)), os.path.join(work, sub))
    log = os.path.join(work, "frames.log")
    env = dict(os.environ, OSTREL_FRAME_LOG=log)
    wait_for_launch_moment(demo)
    start = time.monotonic()
    proc = subprocess.Popen([os.path.join(game, "ostrel"), "--window", "--data-dir", work,
                             "--user-dir", work], cwd=work, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = []
    try:
        for name, begin, end in (("title", 3, 9), ("demo", 14, 24)):
            time.sleep(max(0, start + begin - time.monotonic()))
            c0, f0 = cpu_seconds(proc.pid), frames(log)
            time.sleep(max(0, start + end - time.monotonic()))
            c1, f1 = cpu_seconds(proc.pid), frames(log)
            results.append("%s: %.2f ms of CPU a frame (%d frames)" %
                           (name, 1e3 * (c1 - c0) / max(1, f1 - f0), f1 - f0))
    finally:
        proc.terminate()
        proc.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("demo %d: " % demo + "; ".join(results))
    return 0


if __name__ == "__main__":
    sys.exit(main())
