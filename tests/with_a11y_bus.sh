#!/bin/sh
# Runs a test on a private X server and a private session bus on which the
# accessibility bus has been started, the way a desktop with a screen reader
# runs programs: only then does Qt hand accessibility events on. Both buses and
# the X server end with the test.
# Usage: with_a11y_bus.sh TEST [ARGS...]
exec dbus-run-session -- sh -c '
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null || exit 1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"' with_a11y_bus "$@"
