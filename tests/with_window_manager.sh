#!/bin/sh
# Runs a test on a private X server under the openbox window manager, the way
# a desktop runs programs: the manager frames the windows, puts title bars on
# them and maps them where they ask to go. The screen starts at 1920x1080,
# the largest a test switches it to. The manager ends with the test.
# Usage: with_window_manager.sh TEST [ARGS...]
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  openbox >/dev/null 2>&1 &
  manager=$!
  "$@"
  status=$?
  kill $manager
  exit $status' with_window_manager "$@"
