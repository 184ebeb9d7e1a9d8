#!/usr/bin/env python3
"""Side by side, in one run: the city's frame time and draw calls in the
browser (headless Chromium, WebGL 2 on SwiftShader) and in the desktop build
under Mesa's software renderer (llvmpipe, in Xvfb), both at 2400x1080 pixels
(a phone's 800x360 CSS pixels at ratio 3); the page's download size; the time
from asking for the page to its first menu frame.

Usage: measure.py WEB_FOLDER DESKTOP_TORQUETOWN [--frames N]
"""
import argparse
import gzip
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser  # noqa: E402

W, H, RATIO = 800, 360, 3


def serve(folder):
    addr = tempfile.mktemp(suffix=".url")
    proc = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), folder,
                             "--port", "0", "--quiet", "--address-file", addr])
    while not os.path.exists(addr):
        time.sleep(0.05)
    with open(addr) as f:
        url = f.read().strip()
    os.remove(addr)
    return proc, url


def browser_stats(url, query, timeout):
    b = Browser()
    try:
        b.phone(W, H, RATIO)
        b.open(url + query)
        b.wait_for("window.exitStatus !== undefined", timeout, "the run's end")
        for line in b.console:
            if line.startswith('{"frames"'):
                return json.loads(line)
        raise RuntimeError("no figures from the page:\n" + "\n".join(b.console[-20:]))
    finally:
        b.close()


def first_frame(url, runs=3):
    times = []
    for _ in range(runs):
        b = Browser()
        try:
            b.phone(W, H, RATIO)
            start = time.time()
            b.open(url)
            b.wait_for("window.firstFrameMs", 60, "the first frame")
            times.append(time.time() - start)
        finally:
            b.close()
    return times


def desktop_stats(program, frames):
    with tempfile.TemporaryDirectory() as save:
        env = dict(os.environ, TT_DEV_WINDOW_SIZES="%dx%d@0" % (W * RATIO, H * RATIO))
        out = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (W * RATIO, H * RATIO), program,
                              "--scene", "Game", "--seed", "1", "--frames", str(frames), "--save-dir", save,
                              "--stats"], env=env, capture_output=True, text=True, check=True).stdout
    return json.loads([l for l in out.splitlines() if l.startswith('{"frames"')][-1])


def sizes(folder):
    total_raw = total_gz = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not os.path.isfile(path) or name.endswith((".a", ".cmake")):
            continue
        with open(path, "rb") as f:
            data = f.read()
        total_raw += len(data)
        total_gz += len(gzip.compress(data, 9))
    return total_raw, total_gz


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("web")
    ap.add_argument("desktop")
    ap.add_argument("--frames", type=int, default=60)
    a = ap.parse_args()
    server, url = serve(a.web)
    try:
        web = browser_stats(url, "?scene=Game&seed=1&stats&frames=%d" % a.frames, 30 + a.frames * 5)
        first = first_frame(url)
    finally:
        server.terminate()
    desk = desktop_stats(a.desktop, a.frames)
    raw, gz = sizes(a.web)
    print("city, %d frames at %dx%d pixels   mean ms   p99 ms   draw calls" % (a.frames, W * RATIO, H * RATIO))
    for name, s in (("browser (SwiftShader)", web), ("desktop (llvmpipe)", desk)):
        print("  %-30s %8.1f %8.1f %10.1f" % (name, s["meanFrameMs"], s["p99FrameMs"], s["drawCallsPerFrame"]))
    print("download: %.2f MB, %.2f MB compressed (gzip -9)" % (raw / 1e6, gz / 1e6))
    print("first menu frame: " + ", ".join("%.2f s" % t for t in first))
    return 0


if __name__ == "__main__":
    sys.exit(main())
