#!/usr/bin/env python3
"""The web build in a real browser (Debian's headless Chromium, WebGL 2 on
SwiftShader), on a phone held sideways: 800x360 CSS pixels at ratio 3.

Usage: browser_test.py PAGE_FOLDER --save-tool TORQUETOWN_SAVE [--shots DIR]
Plays by touch: Play, two fingers on throttle and steering while a third
taps, a purchase in the workshop, a reload that must find the car's place and
the money where they were; a damaged save that must be set aside; the save's
export and import; scripted runs from the address; a tablet's screens.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from browser import Browser  # noqa: E402
from game_page import (FIRST_FRAME_S, Check, Page, car_place, check, check_no_gl_errors, make_save,  # noqa: E402
                       open_text, put_save_files, read_money, seed_low_render_scale)


def drive_touch_play_and_workshop(page, shots, save_tool):
    b = page.b
    seed_low_render_scale(page, save_tool)
    first = page.open("")
    print("web: first menu frame %.2f s after the page was asked for (page clock %.0f ms)"
          % (first, b.eval("window.firstFrameMs")))
    time.sleep(1.5)
    if shots:
        b.screenshot(os.path.join(shots, "menu-20x9.png"))
    # The browser holds the sound back until the first touch, which starts it.
    audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
    check(b.eval(audio) == "suspended", "the sound before any touch: %s" % b.eval(audio))
    page.tap("Play")
    b.wait_for("(%s) === 'running'" % audio, 10, "the sound to start on the first touch")
    page.find("GAS", timeout=30)
    time.sleep(2)
    rows, _ = page.save()
    start_place = car_place(rows)
    money = rows.get("Money")
    check(money is not None, "the save holds the money")
    before = b.screenshot(tempfile.mktemp(suffix=".png"))

    # Throttle with one finger, steering with another, and a third taps the
    # camera button meanwhile (the starter car has no nitrous to tap).
    gas, right, nos = page.find("GAS"), page.find("Right"), page.find("Camera")
    fingers = {1: (gas["x"], gas["y"])}
    b.touch("touchStart", fingers)
    fingers[2] = (right["x"], right["y"])
    b.touch("touchStart", fingers)
    time.sleep(2)
    b.touch("touchStart", {**fingers, 3: (nos["x"], nos["y"])})
    time.sleep(0.2)
    b.touch("touchEnd", fingers)
    time.sleep(2.8)
    after = b.screenshot(tempfile.mktemp(suffix=".png"))
    b.touch("touchEnd", {})
    check(open(before, "rb").read() != open(after, "rb").read(), "the picture did not change while driving")
    if shots:
        b.screenshot(os.path.join(shots, "city-20x9.png"))
    check_no_gl_errors(b)

    # The city keeps the car's place every 10 s of game time, which runs
    # slower than real time when frames take longer than 0.1 s (as under a
    # software renderer on two cores).
    deadline, moved = time.time() + 60, 0.0
    while time.time() < deadline and moved < 1:
        time.sleep(0.5)
        place = car_place(page.save()[0])
        moved = math.dist(place[:3:2], start_place[:3:2])
    check(moved >= 1, "the car moved %.1f m in 5 s of full throttle" % moved)
    print("web: the car went %.1f m under two fingers" % moved)
    page.wait_written()
    place = car_place(page.save()[0])

    # The workshop, opened with a command-line option in the address.
    page.open("?scene=Tuning")
    time.sleep(1)
    page.tap("power")
    page.tap("updatePerformance")
    time.sleep(0.5)
    if shots:
        b.screenshot(os.path.join(shots, "workshop-20x9.png"))
    check_no_gl_errors(b)
    rows, _ = page.save()
    check(rows.get("Money", money) < money, "the power level was not paid for (money %s)" % rows.get("Money"))
    car = rows.get("currentCar", 0)
    check(rows.get("car%dpower" % (car + 1), rows.get("car%dpower" % car)) == 1,
          "the power level is not in the save")
    paid = rows["Money"]
    page.wait_written()

    # The page opened again (a closed tab come back), then reloaded: each
    # finds the money and the car's place.
    for how in ("opened again", "reloaded"):
        page.open("" if how == "opened again" else None)
        rows, _ = page.save()
        check(rows.get("Money") == paid, "%s, the money is %s, not %s" % (how, rows.get("Money"), paid))
        check(math.dist(car_place(rows), place) < 0.01, "%s, the save lost the car's place" % how)
    page.tap("Play")
    page.find("GAS", timeout=30)
    time.sleep(1.5)
    spawned = car_place(page.save()[0])
    check(math.dist(spawned[:3:2], place[:3:2]) < 1.0,
          "the car came back at %s, not where it was left (%s)" % (spawned, place))
    if shots:
        b.screenshot(os.path.join(shots, "city-reloaded-20x9.png"))


def damaged_save_is_set_aside(page, shots, save_tool):
    # A save the browser kept that is not a database any more.
    put_save_files(page, {"save.db": b"not a database, not at all"})
    page.open("")
    rows, names = page.save()
    aside = [n for n in names if n.startswith("save.db.damaged-")]
    check(aside, "the damaged save was not set aside: %s" % names)
    check(open_text(page, aside[0]) == "not a database, not at all", "the damaged file was changed")
    check(rows.get("Money", 0) > 0, "a fresh save starts, with the first start's money")
    page.wait_written()
    # Kept in the browser too: a reload still has the copy.
    page.open()
    check(aside[0] in page.save()[1], "the set-aside copy did not survive a reload")


def save_goes_out_and_comes_back(page, shots, save_tool):
    """The settings page's export downloads the save; its import takes a save
    picked from the device, keeps the one it replaces, and refuses a file
    that is no save."""
    b = page.b
    work = tempfile.mkdtemp(prefix="tt-transfer-")
    try:
        put_save_files(page, make_save(save_tool, os.path.join(work, "before"), Money=4321))
        page.open("")
        downloads = os.path.join(work, "downloads")
        os.makedirs(downloads)
        b.send("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        page.tap("SettingsButton")
        page.tap("ExportSave")
        got = os.path.join(downloads, "torquetown-save.db")
        deadline = time.time() + 20
        while not os.path.exists(got) and time.time() < deadline:
            time.sleep(0.2)
        check(os.path.exists(got), "no download came: %s" % os.listdir(downloads))
        check(read_money(got) == 4321, "the exported save holds money %s, not 4321" % read_money(got))

        chosen = make_save(save_tool, os.path.join(work, "chosen"), Money=777)
        chosen_file = os.path.join(work, "chosen", "save.db")
        check(list(chosen) == ["save.db"], "the save tool leaves its log: %s" % list(chosen))
        not_a_save = os.path.join(work, "notes.txt")
        with open(not_a_save, "w") as f:
            f.write("shopping list")
        b.send("Page.setInterceptFileChooserDialog", enabled=True)
        for path in (not_a_save, chosen_file):
            b.events.clear()
            b.eval("window.leaving = true")
            page.tap("ImportSave")
            deadline = time.time() + 10
            while not b.events and time.time() < deadline:
                b.pump()
                time.sleep(0.1)
            check(b.events, "the import asked for no file")
            b.send("DOM.setFileInputFiles", files=[path], backendNodeId=b.events[0][1]["backendNodeId"])
            if path == not_a_save:
                notice = b.wait_for("document.getElementById('notice').textContent", 10, "the refusal")
                check("notes.txt" in notice and "unchanged" in notice, "the refusal says: %s" % notice)
                check(page.save()[0].get("Money") == 4321, "a refused file changed the save")
        b.wait_for("!window.leaving && window.firstFrameMs !== undefined", FIRST_FRAME_S, "the page with the import")
        rows, names = page.save()
        check(rows.get("Money") == 777, "after the import the money is %s, not 777" % rows.get("Money"))
        kept = [n for n in names if n.startswith("save.db.replaced-") and not n.endswith("-wal")]
        check(kept, "the replaced save was not kept: %s" % names)
        copy = b.eval("Array.from(Module.FS.readFile(Module.saveDir + '/%s'))" % kept[0])
        kept_file = os.path.join(work, "kept.db")
        with open(kept_file, "wb") as f:
            f.write(bytes(copy))
        check(read_money(kept_file) == 4321, "the kept save holds money %s" % read_money(kept_file))
        page.wait_written()
        page.open()
        check(page.save()[0].get("Money") == 777, "the import did not survive a reload")
    finally:
        import shutil
        shutil.rmtree(work, ignore_errors=True)


def scripted_runs_take_the_address(page, shots, save_tool):
    """The command line's options as the address's query: an input script
    plays, and a run ends with the script's status."""
    b = page.b
    seed_low_render_scale(page, save_tool)
    for script, status in (("1s tap Play\n+4s quit\n", 0), ("1s tap NoSuchButton\n", 2)):
        b.eval("window.leaving = true")
        b.open(page.url + "?seed=1&input=" + urllib.parse.quote(script))
        b.wait_for("!window.leaving && window.exitStatus !== undefined", 60, "the scripted run's end")
        check(b.eval("window.exitStatus") == status,
              "the script %r ended with %s, not %s" % (script, b.eval("window.exitStatus"), status))
        if status == 0:
            rows, _ = page.save()
            check("car%dPos" % rows.get("currentCar", 0) in rows, "the script's Play did not reach the city")


def tablet_layout(page, shots, save_tool):
    """A tablet (4:3, ratio 2): each screen's controls lie within it, and draw."""
    b = page.b
    b.phone(1024, 768, 2)
    seed_low_render_scale(page, save_tool)
    for query, name, shot in (("", "Play", "menu"), ("", "GAS", "city"), ("?scene=Tuning", "power", "workshop")):
        page.open(query)
        if shot == "city":
            page.tap("Play")
        at = page.find(name, timeout=30)
        check(0 < at["x"] < 1024 and 0 < at["y"] < 768, "'%s' lies off the screen at %s" % (name, at))
        time.sleep(2)
        if shots:
            b.screenshot(os.path.join(shots, shot + "-4x3.png"))
        check_no_gl_errors(b)


def portrait_asks_to_rotate(page, shots, save_tool):
    """Held upright, a phone shows the "Rotate your phone" notice; turned, the game."""
    b = page.b
    shown = "getComputedStyle(document.getElementById('rotate')).display !== 'none'"
    b.send("Emulation.setDeviceMetricsOverride", width=360, height=800, deviceScaleFactor=3, mobile=True,
           screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.open("")
    check(b.eval(shown), "held upright, the page does not ask to rotate")
    check(b.eval("document.getElementById('rotate').textContent.trim()") == "Rotate your phone",
          "the notice says: %s" % b.eval("document.getElementById('rotate').textContent"))
    if shots:
        b.screenshot(os.path.join(shots, "portrait.png"))
    b.phone(800, 360, 3)
    b.wait_for("!(%s)" % shown, 5, "the notice to go when the phone is turned")


def stand_ins_answer_as_the_desktop():
    """platform/web/compat against the desktop's C++ library, case by case."""
    root = os.path.join(HERE, "..", "..")
    source = os.path.join(HERE, "compat_test.cpp")
    with tempfile.TemporaryDirectory() as d:
        native, web = os.path.join(d, "native"), os.path.join(d, "compat.js")
        subprocess.run(["g++", "-std=c++20", "-O2", source, "-o", native], check=True)
        env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
        subprocess.run(["em++", "-std=c++20", "-O2", "-sENVIRONMENT=node", "-sSINGLE_FILE=1", "-isystem",
                        os.path.join(root, "platform", "web", "compat"), source, "-o", web],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        want = subprocess.run([native], check=True, capture_output=True, text=True).stdout.splitlines()
        got = subprocess.run(["node", web], check=True, capture_output=True, text=True).stdout.splitlines()
    wrong = ["desktop: %s\n    web: %s" % (w, g) for w, g in zip(want, got) if w != g]
    check(len(want) == len(got) and not wrong, "the stand-ins differ:\n  " + "\n  ".join(wrong[:10]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--shots", help="keep screenshots at 20:9 and 4:3 here")
    ap.add_argument("--save-tool", required=True, help="the desktop build's torquetown-save")
    a = ap.parse_args()
    if a.shots:
        os.makedirs(a.shots, exist_ok=True)
    addr = tempfile.mktemp(suffix=".url")
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "..", "tools", "web", "serve.py"),
                               a.folder, "--port", "0", "--quiet", "--address-file", addr])
    passed = failed = 0
    try:
        deadline = time.time() + 10
        while not os.path.exists(addr) and time.time() < deadline:
            time.sleep(0.05)
        url = open(addr).read().strip()
        try:
            stand_ins_answer_as_the_desktop()
            passed += 1
            print("web: stand_ins_answer_as_the_desktop passed")
        except Exception as e:
            failed += 1
            print("web: stand_ins_answer_as_the_desktop FAILED: %s" % e)
        for test in (drive_touch_play_and_workshop, damaged_save_is_set_aside, save_goes_out_and_comes_back,
                     scripted_runs_take_the_address, portrait_asks_to_rotate, tablet_layout):
            browser = Browser()
            try:
                browser.phone(800, 360, 3)
                test(Page(browser, url), a.shots, a.save_tool)
                passed += 1
                print("web: %s passed" % test.__name__)
            except Exception as e:
                failed += 1
                print("web: %s FAILED: %s" % (test.__name__, e))
                if not isinstance(e, Check):
                    traceback.print_exc()
                print("  last page messages:\n    " + "\n    ".join(browser.console[-15:]))
            finally:
                print("web: %s: the browser used %.0f s of CPU" % (test.__name__, browser.cpu_seconds()))
                browser.close()
    finally:
        server.terminate()
        server.wait()
        if os.path.exists(addr):
            os.remove(addr)
    print("web: %d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
