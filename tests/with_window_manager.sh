#!/bin/sh
# Runs a test on a private X server under the openbox window manager, the way
# a desktop runs programs: the manager frames the windows, puts title bars on
# them and maps them where they ask to go. The screen starts at 1920x1080,
# the largest a test switches it to. The manager ends with the test.
#
# With --nested the test's server is Xephyr, in a window on that private
# server whose size is the nested screen's: resizing the window resizes the
# screen the way a user resizes a nested desktop, and the test is told the
# outer server in MEKURI_HOST_DISPLAY.
# Usage: with_window_manager.sh [--nested] TEST [ARGS...]
nested=
if [ "$1" = --nested ]; then
  nested=1
  shift
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" sh -c '
  nested=$1
  shift
  if [ -n "$nested" ]; then
    number=$(mktemp)
    Xephyr -displayfd 3 -screen 1920x1080 -resizeable -no-host-grab -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    server=$!
    while [ ! -s "$number" ] && kill -0 $server 2>/dev/null; do sleep 0.05; done
    export MEKURI_HOST_DISPLAY=$DISPLAY
    export DISPLAY=:$(cat "$number")
    rm -f "$number"
  fi
  openbox >/dev/null 2>&1 &
  manager=$!
  "$@"
  status=$?
  kill $manager
  [ -n "$nested" ] && kill $server
  exit $status' with_window_manager "$nested" "$@"
