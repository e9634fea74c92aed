#!/usr/bin/env python3
"""Start-up of the real game from outside: launch to the loading picture (the frame log is
opened at the first present) and to the title's first frame (the log's first line), over
several fresh launches in a display given by $DISPLAY (an Xvfb of the wanted size).

  DISPLAY=:1 tools/bench/measure_startup.py GAME_DIR [LAUNCHES]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def launch(game, work, log):
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, OSTREL_FRAME_LOG=log, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    start = time.monotonic()
    proc = subprocess.Popen([os.path.join(game, "ostrel"), "--window", "--data-dir", work, "--user-dir", work],
                            cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    loading = title = None
    deadline = start + 20
    while time.monotonic() < deadline and title is None:
        now = time.monotonic()
        if loading is None and os.path.exists(log):
            loading = now - start
        if loading is not None:
            with open(log) as f:
                if any(line and not line.startswith("#") for line in f):
                    title = time.monotonic() - start
        if proc.poll() is not None:
            break
        time.sleep(0.0005)
    proc.terminate()
    proc.wait()
    return loading, title


def main():
    game = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    work = tempfile.mkdtemp(prefix="ostrel-startup-")
    for sub in ("data", "graphic", "sound"):
        if os.path.exists(os.path.join(game, sub)):
            os.symlink(os.path.realpath(os.path.join(game, sub)), os.path.join(work, sub))
    log = os.path.join(work, "frames.log")
    launch(game, work, log)  # one launch first, so every measured one finds the files cached
    loads, titles = [], []
    for _ in range(runs):
        loading, title = launch(game, work, log)
        if loading is None or title is None:
            print("a launch showed no title", file=sys.stderr)
            continue
        loads.append(loading * 1e3)
        titles.append(title * 1e3)
    shutil.rmtree(work, ignore_errors=True)
    if not loads:
        return 1
    print("loading picture: median %.0f ms (%.0f-%.0f); title's first frame: median %.0f ms (%.0f-%.0f); %d launches"
          % (statistics.median(loads), min(loads), max(loads),
             statistics.median(titles), min(titles), max(titles), len(loads)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
