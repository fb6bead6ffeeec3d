#!/bin/sh
# Runs a test under a real window manager, the way a desktop runs programs:
# the manager frames the windows, puts title bars on them and maps them where
# they ask to go. Everything it starts ends with the test.
#
# By default the manager is openbox on a private X server whose screen starts
# at 1920x1080, the largest a test switches it to.
#
# With --nested the test's server is Xephyr, in a window on that private
# server whose size is the nested screen's: resizing the window resizes the
# screen the way a user resizes a nested desktop, and the test is told the
# outer server in MEKURI_HOST_DISPLAY.
#
# With --mutter or --kwin the manager is GNOME's or KDE's compositor, headless
# on a virtual monitor of the size --screen gives (1920x1080 by default), with
# the test as an X client of its XWayland, as X programs run on those desktops
# today. The compositor starts the test once its X display is up, on a private
# session bus and in a private runtime folder. Its screen keeps its size.
# Usage: with_window_manager.sh [--nested | --mutter | --kwin] [--screen WxH] TEST [ARGS...]
manager=openbox
nested=
screen=1920x1080
while :; do
  case $1 in
    --nested) nested=1 ;;
    --mutter | --kwin) manager=${1#--} ;;
    --screen) screen=$2; shift ;;
    *) break ;;
  esac
  shift
done

# What the run needs; without it the test is told what is missing, and skips.
case $manager in
  openbox) needs="xvfb-run openbox xrandr${nested:+ Xephyr}" ;;
  mutter) needs="mutter Xwayland dbus-run-session" ;;
  kwin) needs="kwin_wayland Xwayland dbus-run-session" ;;
esac
missing=
for program in $needs; do
  command -v "$program" >/dev/null 2>&1 || missing="$missing $program"
done
if [ -n "$missing" ]; then
  MEKURI_WINDOW_MANAGER_MISSING=${missing# } QT_QPA_PLATFORM=offscreen exec "$@"
fi

if [ "$manager" = openbox ]; then
  exec xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" sh -c '
    nested=$1 screen=$2
    shift 2
    if [ -n "$nested" ]; then
      number=$(mktemp)
      Xephyr -displayfd 3 -screen "$screen" -resizeable -no-host-grab -nolisten tcp 3>"$number" >/dev/null 2>&1 &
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
    exit $status' with_window_manager "$nested" "$screen" "$@"
fi

# The compositor's runtime folder (its Wayland socket), its settings, what it
# says, and the test's output and exit status, which the compositor does not
# pass on: all in one folder that only this user may enter, gone at the end.
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir -m 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
  XDG_CACHE_HOME="$dir/cache" XDG_STATE_HOME="$dir/state" GSETTINGS_BACKEND=memory
unset DISPLAY WAYLAND_DISPLAY

# XWayland's socket goes into the shared X socket folder. A fresh machine may
# not have it yet, and mutter refuses it unless everyone may write there, as
# every X server leaves it.
[ -d /tmp/.X11-unix ] || mkdir -p -m 1777 /tmp/.X11-unix

quote() { printf "'%s' " "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
{
  echo '#!/bin/sh'
  # The test keeps the session bus it was given, not the compositor's.
  if [ -n "${DBUS_SESSION_BUS_ADDRESS+set}" ]; then
    printf 'export DBUS_SESSION_BUS_ADDRESS=%s\n' "$(quote "$DBUS_SESSION_BUS_ADDRESS")"
  else
    echo 'unset DBUS_SESSION_BUS_ADDRESS'
  fi
  for argument in "$@"; do quote "$argument"; done
  printf '>%s 2>&1\n' "$(quote "$dir/output")"
  printf 'echo $? >%s\n' "$(quote "$dir/status")"
} >"$dir/session"
chmod +x "$dir/session"

width=${screen%x*}
height=${screen#*x}
case $manager in
  mutter)
    set -- mutter --headless --wayland --virtual-monitor "$screen" -- "$dir/session" ;;
  kwin)
    kwin=$(command -v kwin_wayland)
    # kwin_wayland carries a file capability, which a container may refuse to
    # honour by refusing to run the file at all; a copy carries none.
    if ! "$kwin" --version >/dev/null 2>&1; then
      cp "$kwin" "$dir/kwin_wayland"
      kwin="$dir/kwin_wayland"
    fi
    set -- "$kwin" --virtual --xwayland --width "$width" --height "$height" \
      --no-lockscreen --no-global-shortcuts --exit-with-session "$dir/session" ;;
esac

# The compositor, its bus and XWayland make a process group of their own, so
# that whatever outlives the compositor can be ended with it; a hung run ends
# after four minutes, before ctest would kill this script alone.
timeout -k 5 240 dbus-run-session -- "$@" >"$dir/manager.log" 2>&1 &
group=$!
trap 'kill -KILL -- -$group 2>/dev/null; exit 1' HUP INT TERM
wait $group
kill -TERM -- -$group 2>/dev/null

cat "$dir/output" 2>/dev/null
if [ ! -s "$dir/status" ]; then
  echo "with_window_manager.sh: $manager ended before the test did; it said:" >&2
  cat "$dir/manager.log" >&2
  exit 1
fi
exit "$(cat "$dir/status")"
