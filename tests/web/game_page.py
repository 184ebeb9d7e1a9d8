"""The game's page in the browser for the browser test: opening it, finding
and touching its interface objects, and its save folder, read through the
page or put into the browser's storage."""
import base64
import json
import os
import sqlite3
import struct
import subprocess
import tempfile
import time

FIRST_FRAME_S = 60  # a slow machine's cold start; the figure is reported, not judged here


class Check(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Check(message)


class Page:
    """The game's page in the browser, with the save folder read through the page."""

    def __init__(self, browser, url):
        self.b, self.url = browser, url

    def open(self, query=None):
        """Opens the page (None: reloads it); returns the seconds to its first frame."""
        self.b.console.clear()
        # Marks the page being left, so the wait below sees only the new one.
        self.b.eval("window.leaving = true")
        start = time.time()
        if query is None:
            self.b.reload()
        else:
            self.b.open(self.url + query)
        self.b.wait_for("!window.leaving && (window.firstFrameMs !== undefined || window.exitStatus !== undefined)",
                        FIRST_FRAME_S, "the first frame")
        check(self.b.eval("window.exitStatus") is None,
              "the game stopped at start: %s" % "\n".join(self.b.console[-20:]))
        return time.time() - start

    def find(self, name, timeout=20):
        expr = "Module.findObject(%r)" % name
        return self.b.wait_for(expr, timeout, "'%s' on screen" % name)

    def frames(self, count):
        """Waits until the game has drawn `count` more frames (one per animation frame)."""
        self.b.eval("""new Promise(done => { let n = 0;
            const next = () => (++n > %d ? done(true) : requestAnimationFrame(next));
            requestAnimationFrame(next); })""" % count)

    def tap(self, name, finger=0):
        """A finger on the object, held for two of the game's frames: a press
        and its release within one slow frame may not count as a press."""
        at = self.find(name)
        self.b.touch("touchStart", {finger: (at["x"], at["y"])})
        self.frames(2)
        self.b.touch("touchEnd", {})
        self.frames(2)

    def wait_written(self, timeout=10):
        self.b.wait_for("Module.saveWritten()", timeout, "the save written to IndexedDB")

    def save(self):
        """The key-value pairs of the save as the page holds it now."""
        files = self.b.eval("""(() => {
            const dir = Module.saveDir, out = {};
            for (const name of Module.FS.readdir(dir)) {
                if (name === '.' || name === '..' || name.endsWith('-shm')) continue;
                const data = Module.FS.readFile(dir + '/' + name);
                let text = '';
                for (let i = 0; i < data.length; i += 0x8000)
                    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
                out[name] = btoa(text);
            }
            return out;
        })()""")
        with tempfile.TemporaryDirectory() as d:
            for name, data in files.items():
                with open(os.path.join(d, name), "wb") as f:
                    f.write(base64.b64decode(data))
            if "save.db" not in files:
                return {}, sorted(files)
            db = sqlite3.connect(os.path.join(d, "save.db"))
            rows = dict(db.execute("SELECT key, value FROM prefs"))
            db.close()
        return rows, sorted(files)


SAVE_DIR = "/home/web_user/.local/share/torquetown"  # the page's default save folder


def put_save_files(page, files):
    """Puts files (name: bytes) into the browser's copy of the save folder.

    Done from another page of the same server (the loading picture), so no
    running game writes its own save over them meanwhile."""
    entries = {n: base64.b64encode(d).decode() for n, d in files.items()}
    page.b.eval("window.leaving = true")
    page.b.open(page.url.rsplit("/", 1)[0] + "/loading.png")
    page.b.wait_for("!window.leaving && document.readyState === 'complete'", 20, "the picture's page")
    page.b.eval("""new Promise((done, fail) => {
        const files = %s, dir = %s, req = indexedDB.open('torquetown', 1);
        req.onupgradeneeded = () => req.result.createObjectStore('files');
        req.onsuccess = () => {
            const tx = req.result.transaction('files', 'readwrite'), store = tx.objectStore('files');
            for (const name of ['save.db', 'save.db-wal']) store.delete(dir + '|' + name);
            for (const [name, data] of Object.entries(files))
                store.put({data: Uint8Array.from(atob(data), c => c.charCodeAt(0)), stamp: 'x'}, dir + '|' + name);
            tx.oncomplete = () => { req.result.close(); done(true); };
            tx.onerror = () => fail(tx.error);
        };
        req.onerror = () => fail(req.error);
    })""" % (json.dumps(entries), json.dumps(SAVE_DIR)))


def make_save(save_tool, folder, **ints):
    """A save made by the save tool, at the lowest render scale with no
    shadows and no antialiasing, as a player with a slow phone would choose
    (SwiftShader draws every pixel on the CPU); returns its files."""
    values = {"resolution": 0, "shadow": 0, "antialiasing": 0, **ints}
    for key, value in values.items():
        subprocess.run([save_tool, "--save-dir", folder, "set", key, "int", str(value)], check=True,
                       stdout=subprocess.DEVNULL)
    files = {}
    for name in os.listdir(folder):
        if name in ("save.db", "save.db-wal"):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
    return files


def seed_low_render_scale(page, save_tool):
    with tempfile.TemporaryDirectory() as d:
        put_save_files(page, make_save(save_tool, d))


def read_money(path):
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("SELECT key, value FROM prefs")).get("Money")
    finally:
        db.close()


def check_no_gl_errors(browser):
    # The browser reports GL calls its WebGL refuses, which leave the picture black.
    errors = [m for m in browser.console if "GL_INVALID" in m or "WebGL:" in m]
    check(not errors, "WebGL refused calls:\n  " + "\n  ".join(errors[:5]))


def vector(text):
    raw = base64.b64decode(text)
    check(raw[0] == 0, "a composite value starts with type 0")
    return struct.unpack("<%df" % ((len(raw) - 1) // 4), raw[1:])


def car_place(rows):
    car = rows.get("currentCar", 0)
    key = "car%dPos" % car
    check(key in rows, "the save holds the car's place (%s); keys: %s" % (key, sorted(rows)))
    return vector(rows[key])


def open_text(page, name):
    return page.b.eval("new TextDecoder().decode(Module.FS.readFile(Module.saveDir + '/%s'))" % name)
