"""Debian's Chromium, headless, driven over the DevTools protocol.

Used by the web build's browser test and its measurements: start it, open a
page with a phone's screen, send touches, read values, take screenshots.
Rendering is WebGL 2 through SwiftShader (the CPU), as on a machine without
a graphics card.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket  # Debian: python3-websocket


class BrowserError(RuntimeError):
    pass


class Browser:
    def __init__(self, chromium="chromium", log=None):
        self.profile = tempfile.mkdtemp(prefix="tt-chromium-")
        self.log = log
        args = [
            shutil.which(chromium) or chromium,
            "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-extensions", "--mute-audio",
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--ignore-gpu-blocklist", "--enable-webgl",
            # An animation frame per display refresh even when nobody looks.
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "about:blank",
        ]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = self._port()
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10) as r:
            pages = [t for t in json.load(r) if t["type"] == "page"]
        self.ws = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.events = []  # other events of the page, as (method, params)
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Log.enable")  # the browser's own messages (WebGL errors among them)

    def _port(self):
        deadline = time.time() + 30
        path = os.path.join(self.profile, "DevToolsActivePort")
        while time.time() < deadline:
            if os.path.exists(path):
                with open(path) as f:
                    text = f.read().split()
                if text:
                    return int(text[0])
            if self.proc.poll() is not None:
                raise BrowserError("chromium ended at once: " + self.proc.stderr.read()[-2000:])
            time.sleep(0.1)
        raise BrowserError("chromium did not open its DevTools port")

    def send(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise BrowserError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self._event(msg)

    def _event(self, msg):
        method = msg.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"])
            self.console.append(text)
            if self.log:
                self.log("console: " + text)
        elif method == "Page.fileChooserOpened":
            self.events.append((method, msg["params"]))
        elif method == "Log.entryAdded":
            e = msg["params"]["entry"]
            text = "%s: %s" % (e.get("level"), e.get("text"))
            self.console.append(text)
            if self.log:
                self.log(text)
        elif method == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            text = "exception: " + d.get("exception", {}).get("description", d.get("text", ""))
            self.console.append(text)
            if self.log:
                self.log(text)

    def eval(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise BrowserError("page: %s: %s" % (expression[:80], r["exceptionDetails"]))
        return r["result"].get("value")

    def wait_for(self, expression, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.eval(expression)
            except BrowserError as e:
                # Asked while the page was being replaced: ask the new one.
                if "navigated" not in str(e) and "context" not in str(e):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise BrowserError("waited %.0f s for %s; the page said:\n  %s" %
                           (timeout, what, "\n  ".join(self.console[-30:])))

    def phone(self, width, height, ratio):
        """A phone held sideways: its CSS size, its pixel ratio, touch input."""
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, url):
        self.send("Page.navigate", url=url)

    def reload(self):
        self.send("Page.reload", ignoreCache=False)

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: {finger: (x, y)} in CSS pixels,
        every finger that is down after the event."""
        tp = [{"x": x, "y": y, "id": f, "radiusX": 4, "radiusY": 4, "force": 1} for f, (x, y) in points.items()]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=tp)

    def pump(self):
        """Reads the events that have come (a round trip to the page)."""
        self.send("Runtime.evaluate", expression="0")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return path

    def cpu_seconds(self):
        """CPU time used so far by the browser's processes (Linux /proc)."""
        ticks = os.sysconf("SC_CLK_TCK")
        pids, total, seen = [self.proc.pid], 0, set()
        while pids:
            pid = pids.pop()
            if pid in seen:
                continue
            seen.add(pid)
            try:
                with open("/proc/%d/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                total += int(fields[11]) + int(fields[12])  # utime, stime
                with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                    pids += [int(c) for c in f.read().split()]
            except (OSError, ValueError):
                pass
        return total / ticks

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
