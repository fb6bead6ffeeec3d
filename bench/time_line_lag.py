#!/usr/bin/python3
# How late each new second reaches the time line, seen from outside the
# program as a screen reader sees it: the change of the accessible name of
# dsptime, heard on the accessibility bus. The lag of a change is the wall
# clock when it is heard less the start of the second its text shows.
#
# Runs the program, listens on the main window for a while, clicks through to
# the clock window and listens there as long, then ends the program and prints
#   main <changes> <median ms> <worst ms>
#   clock <changes> <median ms> <worst ms>
# Needs a session bus on which the accessibility bus can start
# (dbus-run-session), QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and an X display.
#
# Usage: time_line_lag.py PROGRAM SECONDS
import math
import re
import signal
import statistics
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

program, seconds = sys.argv[1], int(sys.argv[2])
# The time line, in either form; the date line and every other label differ.
time_line = re.compile(r"^\s*(\d\d):(\d\d):(\d\d)(?: \((AM|PM)\))?\s*$")
main_title = "曜日探し"
to_clock = ("744", "544")  # centre of 時刻のみ表示ボタン, pixels from the window's corner

heard = {"main": [], "clock": []}
window = "main"
child = None


def lag_ms(t, text):
    m = time_line.match(text)
    if not m:
        return None
    h, mi, s, half = int(m[1]), int(m[2]), int(m[3]), m[4]
    if half:
        h = h % 12 + (12 if half == "PM" else 0)
    shown = h * 3600 + mi * 60 + s
    local = time.localtime(t)
    now = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec
    # Seconds between the second shown and the one now, nearest way round the day.
    behind = (now - shown + 43200) % 86400 - 43200
    return (behind + t - math.floor(t)) * 1000


def on_name(event):
    t = time.time()
    lag = lag_ms(t, event.source.get_name() or "")
    if lag is not None:
        heard[window].append(lag)


def xdotool(*args):
    return subprocess.run(("xdotool",) + args, capture_output=True, text=True).stdout.split()


def switch():
    global window
    ids = xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", main_title)
    if not ids:
        sys.exit("time_line_lag: no main window")
    window = "clock"
    xdotool("mousemove", "--window", ids[0], *to_clock, "click", "--delay", "0", "1")
    GLib.timeout_add_seconds(seconds + 2, Atspi.event_quit)
    return False


def begin():
    global child
    child = subprocess.Popen([program], stderr=subprocess.DEVNULL)
    # Two seconds for the window to come up and its clock to start.
    GLib.timeout_add_seconds(seconds + 2, switch)
    return False


# The AT-SPI library itself, without the pyatspi layer over it: the less the
# listener does between the event and the clock, the less of its own time the
# figures hold.
listener = Atspi.EventListener.new(on_name)
listener.register("object:property-change:accessible-name")
GLib.idle_add(begin)
Atspi.event_main()
child.send_signal(signal.SIGTERM)
child.wait()

for name in ("main", "clock"):
    # The first change of each window is its first tick after the load, which
    # shows a second begun before the window was.
    lags = heard[name][1:]
    if lags:
        print(f"{name} {len(lags)} {statistics.median(lags):.1f} {max(lags):.1f}")
    else:
        print(f"{name} 0 n/a n/a")
