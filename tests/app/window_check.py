#!/usr/bin/python3
"""Plays the game in a real window on an X display (Xvfb in CI): a scripted
left click in the window must reach the game (the input back end reads one
Action press, and the level has one ball fewer), and closing the window
the way a window manager does (WM_DELETE_WINDOW) must end the run cleanly with
its report. Usage: window_check.py STACKFALL_EXE WORK_DIR. Exit 77: no display."""
import json
import os
import subprocess
import sys
import time

try:
    from Xlib import X, display, protocol
    from Xlib.ext import xtest
except ImportError:
    print("python3-xlib is missing (scripts/install-deps.sh installs it)")
    sys.exit(77)


# The click comes once play has begun: after the boot and the opening (skipped
# by the shared timeline). How long that takes in wall-clock time depends on
# how fast the machine draws, so the game's trace says when: its opening
# reports "play" once the view is clear and the launcher is free.
CLICK_AFTER = float(os.environ.get("WINDOW_CHECK_CLICK_AFTER", "0.5"))
PLAY_TIMEOUT = 120
SKIP_OPENING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "timelines",
                            "skip_opening.json")
# A longer frame time brings the level in sooner in wall-clock time on a slow
# (debug, software-rendered, shared) machine; pacing and input are the same.
FRAME_TIME = "0.04"


def find_window(d, name, timeout):
    end = time.time() + timeout
    while time.time() < end:
        stack = [d.screen().root]
        while stack:
            w = stack.pop()
            try:
                if w.get_wm_name() == name and w.get_attributes().map_state == X.IsViewable:
                    return w
                stack.extend(w.query_tree().children)
            except Exception:
                pass
        time.sleep(0.2)
    return None


def wait_for_play(trace_path, game, timeout):
    end = time.time() + timeout
    while time.time() < end and game.poll() is None:
        try:
            with open(trace_path) as f:
                if any('"play"' in line for line in f):
                    return True
        except FileNotFoundError:
            pass
        time.sleep(0.3)
    return False


def main():
    exe, work = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY"):
        print("no DISPLAY")
        return 77
    os.makedirs(work, exist_ok=True)
    report_path = os.path.join(work, "window_report.json")
    trace_path = os.path.join(work, "window_trace.jsonl")
    for old in (report_path, trace_path):
        if os.path.exists(old):
            os.remove(old)
    env = dict(os.environ, LP_NUM_THREADS="4", ALSOFT_DRIVERS="null")
    game = subprocess.Popen([exe, "--window", "--dt", FRAME_TIME, "--quiet", "--report", report_path,
                             "--timeline", SKIP_OPENING, "--trace", trace_path, "--watch", "game.opening"], env=env)
    d = display.Display()
    try:
        win = find_window(d, "stackfall", 30)
        if win is None:
            print("the window did not appear")
            game.kill()
            return 1
        # Let the boot bring the player rig up and the level in (with its ball count) before the click.
        if not wait_for_play(trace_path, game, PLAY_TIMEOUT):
            print("the game did not reach play (the opening's \"play\") within", PLAY_TIMEOUT, "s")
            game.kill()
            return 1
        time.sleep(CLICK_AFTER)
        geo = win.get_geometry()
        xtest.fake_input(d, X.MotionNotify, x=geo.x + geo.width // 2, y=geo.y + geo.height // 2)
        d.sync()
        time.sleep(0.3)
        xtest.fake_input(d, X.ButtonPress, 1)
        d.sync()
        time.sleep(0.3)
        xtest.fake_input(d, X.ButtonRelease, 1)
        d.sync()
        time.sleep(1)
        # What a window manager sends when the user clicks the close box.
        wm_protocols = d.intern_atom("WM_PROTOCOLS")
        wm_delete = d.intern_atom("WM_DELETE_WINDOW")
        ev = protocol.event.ClientMessage(window=win, client_type=wm_protocols, data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
        win.send_event(ev, event_mask=X.NoEventMask)
        d.sync()
        rc = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        print("the game did not end after its window was closed")
        game.kill()
        return 1
    if rc != 0:
        print("the game exited with", rc)
        return 1
    report = json.load(open(report_path))
    w, g = report.get("window", {}), report.get("game", {})
    print(json.dumps({"window": w, "renderer": report.get("renderer"), "balls": g.get("balls"),
                      "actionPresses": g.get("actionPresses")}))
    ok = w.get("closed") is True and w.get("leftClicks") == 1 and report.get("renderer") == "opengl"
    ok = ok and g.get("actionPresses") == 1
    # The level starts with 25 balls; the click fires one.
    ok = ok and g.get("balls") == 24
    if not ok:
        print("expected: closed, one left click, drawn by OpenGL, one Action press reaching the game, one ball fewer")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
