#!/usr/bin/env bash
# Measures mekuri against bare Qt Widgets programs and prints one table, each
# figure with its target and a verdict: start-up to first frame and its peak
# resident size; how late each new second reaches the time line of either
# window, heard from outside as a screen reader hears it; the idle cost of
# either window in wakeups and in user-space instructions; the memory of the
# real program driven from outside through its real windows over a thousand
# lookups, draws and window switches; and the offscreen soak's object counts.
# Every program runs under a private Xvfb, with no session bus but for the
# time line's lag, which is heard on an accessibility bus of its own.
#
# Tunable from the environment:
#   RUNS=20           start-ups of each program, taken alternately
#   LAG_SECONDS=60    seconds the time line is listened to, on each window
#   IDLE_SECONDS=60   seconds of each idle sample (wakeups and instructions):
#                     a whole minute holds everything an idle window draws
#                     in turn (each tens of seconds, a new minute, the
#                     seconds bar's sweep and its return), where a shorter
#                     sample counts more or less of it by where it falls
#   IDLE_SETTLE=20    seconds a program runs under callgrind before its sample
#   ROUNDS=1000       lookups, draws and window switches of the real program
#   SECTIONS="start lag idle real soak"   which parts to run
#   KEEP=dir          keep the callgrind profiles there, for callgrind_annotate
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

runs=${RUNS:-20}
lag_seconds=${LAG_SECONDS:-60}
idle=${IDLE_SECONDS:-60}
idle_settle=${IDLE_SETTLE:-20}
rounds=${ROUNDS:-1000}
warm=50                   # rounds before the memory baseline is taken
sections=" ${SECTIONS:-start lag idle real soak} "
want() { [[ $sections == *" $1 "* ]]; }

for tool in Xvfb xdotool valgrind callgrind_control dbus-run-session; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench: $tool is missing; scripts/deps.sh bench installs what the benchmark needs" >&2
    exit 1
  fi
done
# The system's Python, which the AT-SPI bindings are packaged for.
if want lag && ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "bench: python3-pyatspi is missing; scripts/deps.sh bench installs what the benchmark needs" >&2
  exit 1
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

echo "bench: building the release configuration..." >&2
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
if ! { cmake --preset release -DBUILD_TESTING=ON && cmake --build --preset release -j "$(nproc)" --target mekuri_bench_all; } \
  >"$tmp/build.log" 2>&1; then
  cat "$tmp/build.log" >&2
  echo "bench: the build failed" >&2
  exit 1
fi
out=build/release

export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp/runtime
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A display number of its own, well away from the ones xvfb-run and desktops
# take; the next is tried while another server holds it.
for ((n = 150 + RANDOM % 300, tries = 0; ; n++, tries++)); do
  if [[ ! -e /tmp/.X$n-lock ]]; then
    # -noreset: a server left without clients resets, and a program that
    # connects while it does so fails to start.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$tmp/xvfb.log" &
    xvfb=$!
    pids+=("$xvfb")
    export DISPLAY=:$n
    until xdotool getdisplaygeometry >/dev/null 2>&1 || ! kill -0 "$xvfb" 2>/dev/null; do sleep 0.05; done
    kill -0 "$xvfb" 2>/dev/null && break
  fi
  if ((tries > 20)); then
    cat "$tmp/xvfb.log" >&2
    echo "bench: Xvfb did not start" >&2
    exit 1
  fi
done

median() { sort -g | awk -v f="$1" '{ v[NR] = $1 } END { printf f "\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v max="$2" 'BEGIN { print (v == "" || v == "n/a" ? "n/a" : v + 0 <= max + 0 ? "ok" : "MISSED") }'; }
row() { printf '%-38s %10s %10s %7s %9s  %s\n' "$@"; }

# CPU time of all the process's threads, in nanoseconds, as the scheduler counts it.
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# Voluntary context switches per thread, "tid count": each is the thread
# going to sleep, so each wakeup is one. (A thread pushed off the processor
# by another program counts as an involuntary switch, which says more about
# the machine's load than about the program.) A thread may end while it is read.
switches_by_thread() {
  local task
  for task in "/proc/$1"/task/*; do
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches:/ { n += $2 } END { print tid, n }' \
      "$task/status" 2>/dev/null || true
  done
}
# The visible top-level windows of a process whose title holds a text (xdotool
# matches any one condition unless told to match all).
# An empty title stands for any window: xdotool does not find the bare
# window by the name it shows.
shown() {
  local by_name=()
  [[ -z $2 ]] || by_name=(--name "$2")
  xdotool search --all --onlyvisible --pid "$1" "${by_name[@]}" 2>/dev/null || true
}
# Waits for the process to show a window with the first title and none with
# the second (may be empty), and prints the window's id.
wait_for_window() {
  local id tries=0
  while :; do
    id=$(shown "$1" "$2" | head -n 1)
    if [[ -n $id && ( -z ${3:-} || -z $(shown "$1" "$3") ) ]]; then
      echo "$id"
      return 0
    fi
    ((++tries < 6000)) || { echo "bench: no window \"$2\" from $1" >&2; return 1; }
    sleep 0.01
  done
}
# Waits until a process has used less than 20 ms of CPU in half a second.
settle() {
  local a b
  b=$(cpu_ns "$1")
  while :; do
    sleep 0.5
    a=$b
    b=$(cpu_ns "$1")
    ((b - a < 20000000)) && return 0
  done
}
main_title=曜日探し
clock_title=日付と時刻の表示

declare -A start rss ir

# --- Start-up to first frame ---------------------------------------------
# One start-up: the time is taken in the shell that then becomes the program.
# Appends "milliseconds peak-KiB" to the file named.
startup() {
  local t0 t1 peak
  if ! read -r t0 t1 peak < <(bash -c 'printf "%s " "${EPOCHREALTIME/./}"; exec "$0" "$@"' "$1" "${@:3}") \
    || [[ -z $peak ]]; then
    kill -0 "$xvfb" 2>/dev/null || { echo "bench: Xvfb has gone:" >&2; cat "$tmp/xvfb.log" >&2; }
    echo "bench: $1 did not show its first frame" >&2
    exit 1
  fi
  awk -v t0="$t0" -v t1="$t1" -v rss="$peak" 'BEGIN { printf "%.1f %d\n", t1 / 1e6 - t0 / 1e3, rss }' >>"$2"
}
# User-space instructions from the start of a program to its first frame.
first_frame_instructions() {
  local file=$tmp/callgrind.first.$1
  valgrind --tool=callgrind --callgrind-out-file="$file" "${@:2}" >/dev/null 2>&1
  sed -n 's/^summary: //p' "$file"
  [[ -z ${KEEP:-} ]] || cp "$file" "$KEEP/"
}
if want start; then
  echo "bench: $runs start-ups of each program..." >&2
  # The first of each fills the font and file caches; it is not counted.
  startup "$out/bench/first_frame_bare" /dev/null
  startup "$out/bench/first_frame_bare" /dev/null sized
  startup "$out/bench/first_frame_mekuri" /dev/null
  for ((i = 0; i < runs; i++)); do
    startup "$out/bench/first_frame_bare" "$tmp/bare"
    startup "$out/bench/first_frame_bare" "$tmp/sized" sized
    startup "$out/bench/first_frame_mekuri" "$tmp/mekuri"
  done
  for p in bare sized mekuri; do
    start[$p]=$(cut -d' ' -f1 "$tmp/$p" | median %.1f)
    rss[$p]=$(cut -d' ' -f2 "$tmp/$p" | median %.0f)
  done
  echo "bench: instructions to the first frame, under callgrind..." >&2
  ir[first_bare]=$(first_frame_instructions bare "$out/bench/first_frame_bare")
  ir[first_sized]=$(first_frame_instructions sized "$out/bench/first_frame_bare" sized)
  ir[first_mekuri]=$(first_frame_instructions mekuri "$out/bench/first_frame_mekuri")
fi

# --- The time line's lag ----------------------------------------------------
declare -A lag
if want lag; then
  echo "bench: the time line's lag, ${lag_seconds} s on each window..." >&2
  # A session bus of its own, on which the accessibility bus starts when
  # asked for, and Qt told to speak to it with no screen reader running.
  while read -r window changes median worst; do
    lag[$window]="$changes $median $worst"
  done < <(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- \
    /usr/bin/python3 bench/time_line_lag.py "$out/mekuri" "$lag_seconds" 2>"$tmp/lag.log")
  [[ -n ${lag[main]:-} ]] || { cat "$tmp/lag.log" >&2; echo "bench: the time line was not heard" >&2; exit 1; }
fi

# --- Idle ----------------------------------------------------------------
declare -A rate cpu_ms
# Centres of the buttons that switch windows, in pixels from the window's top
# left: the layout tables' twips divided by 15.
to_clock=(744 544) back=(528 20)
# Waits until a program started shows the window named (main, clock or bare:
# the bare label's window) and has dropped the other; for the clock window
# it clicks through from the main window first.
show_window() {
  local pid=$1 id
  case $2 in
    bare) wait_for_window "$pid" "" >/dev/null ;;
    main) wait_for_window "$pid" "$main_title" >/dev/null ;;
    clock)
      id=$(wait_for_window "$pid" "$main_title")
      xdotool mousemove --window "$id" "${to_clock[@]}" click --delay 0 1
      wait_for_window "$pid" "$clock_title" "$main_title" >/dev/null
      ;;
  esac
}
# Wakeups of a settled program: its voluntary context switches per second, all threads.
# wakeups NAME WINDOW COMMAND...
wakeups() {
  local p=$1 pid
  "${@:3}" 2>"$tmp/$p.log" &
  pid=$!
  pids+=("$pid")
  show_window "$pid" "$2"
  sleep 3
  local c0
  c0=$(cpu_ns "$pid")
  switches_by_thread "$pid" >"$tmp/switches0.$p"
  sleep "$idle"
  # Threads born during the sample count in full; one that ended is lost, with
  # at most the few switches it made on its way out.
  switches_by_thread "$pid" >"$tmp/switches1.$p"
  cpu_ms[$p]=$(awk -v a="$c0" -v b="$(cpu_ns "$pid")" -v s="$idle" 'BEGIN { printf "%.1f", (b - a) / 1e6 / s }')
  rate[$p]=$(awk -v s="$idle" 'NR == FNR { n0[$1] = $2; next } { d += $2 - n0[$1] } END { printf "%.2f", d / s }' \
    "$tmp/switches0.$p" "$tmp/switches1.$p")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
# Work done in user space per idle second, counted in instructions by
# callgrind: unlike CPU time, the same from run to run on a busy or virtual
# machine. The start-up runs uninstrumented; counting starts once the window
# is shown and has settled.
# instructions_per_s NAME WINDOW COMMAND...
instructions_per_s() {
  local p=$1 file=$tmp/callgrind.idle.$1 vg
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$file" "${@:3}" >/dev/null 2>"$tmp/valgrind.$p.log" &
  vg=$!
  pids+=("$vg")
  show_window "$vg" "$2" || { tail -n 30 "$tmp/valgrind.$p.log" >&2; exit 1; }
  callgrind_control -i on "$vg" >/dev/null 2>&1
  # The first seconds of counting still draw digits new to the glyph cache.
  sleep "$idle_settle"
  callgrind_control -z "$vg" >/dev/null 2>&1
  sleep "$idle"
  callgrind_control -d "$vg" >/dev/null 2>&1
  kill "$vg" 2>/dev/null || true
  wait "$vg" 2>/dev/null || true
  ir[$p]=$(sed -n 's/^summary: //p' "$file.1" | awk -v s="$idle" '{ printf "%.0f", $1 / s }')
  [[ -z ${KEEP:-} ]] || cp "$file.1" "$KEEP/callgrind.idle.$p"
}
if want idle; then
  echo "bench: wakeups, ${idle} s idle each..." >&2
  wakeups main main "$out/mekuri"
  wakeups clock clock "$out/mekuri"
  wakeups main_floor bare "$out/bench/bare_label" seconds bar
  wakeups clock_floor bare "$out/bench/bare_label" seconds
  echo "bench: instructions per idle second, under callgrind..." >&2
  instructions_per_s main main "$out/mekuri"
  instructions_per_s clock clock "$out/mekuri"
  instructions_per_s main_floor bare "$out/bench/bare_label" seconds bar
  instructions_per_s clock_floor bare "$out/bench/bare_label" seconds
  instructions_per_s bare bare "$out/bench/bare_label"
fi

# --- The real program, driven from outside ---------------------------------
# Centres of the controls clicked, as above.
inymd=(328 406) ok=(492 408) insuu=(200 127) go=(516 120)
dates=(2004/09/18 2004/09/19 2004/09/20 2004/09/21 2004/09/22 2004/09/23 2004/09/24)
# One xdotool script: n lookups, each of a date of another weekday typed anew.
lookups() {
  local i
  for ((i = 0; i < $2; i++)); do
    echo "mousemove --window $1 ${inymd[*]}"
    echo "click --delay 0 1"
    echo "key ctrl+a"
    echo "type --delay 0 ${dates[i % 7]}"
    echo "mousemove --window $1 ${ok[*]}"
    echo "click --delay 0 1"
  done
}
# n fortune draws, each with a favourite digit typed into its box.
draws() {
  local i
  for ((i = 0; i < $2; i++)); do
    echo "mousemove --window $1 ${insuu[*]}"
    echo "click --delay 0 1"
    echo "type --delay 0 $((i % 10))"
    echo "mousemove --window $1 ${go[*]}"
    echo "click --delay 0 1"
  done
}
declare -A grown
# Runs a warm-up and then the rest of the rounds; records the resident size
# before, after the warm-up and at the end, and the growth after the warm-up.
measure() {
  local name=$1 pid=$2 before after_warm after
  before=$(rss_kib "$pid")
  "$3" "$warm"
  settle "$pid"
  after_warm=$(rss_kib "$pid")
  "$3" "$((rounds - warm))"
  settle "$pid"
  after=$(rss_kib "$pid")
  # A message box would mean the clicks and keys went astray.
  if [[ $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | wc -l) -ne 1 ]]; then
    echo "bench: $name: the program showed another window; the figure is void" >&2
    grown[$name]="$before $after_warm $after n/a"
    return
  fi
  grown[$name]="$before $after_warm $after $((after - after_warm))"
}
if want real; then
  echo "bench: the real program, $rounds lookups, draws and window switches..." >&2
  "$out/mekuri" 2>"$tmp/real.log" &
  real=$!
  pids+=("$real")
  main_id=$(wait_for_window "$real" "$main_title")
  settle "$real"
  do_lookups() { lookups "$main_id" "$1" >"$tmp/lookups.xdo"; xdotool "$tmp/lookups.xdo"; }
  do_draws() { draws "$main_id" "$1" >"$tmp/draws.xdo"; xdotool "$tmp/draws.xdo"; }
  do_switches() {
    local i clock_id
    for ((i = 0; i < $1; i++)); do
      xdotool mousemove --window "$main_id" "${to_clock[@]}" click --delay 0 1
      clock_id=$(wait_for_window "$real" "$clock_title" "$main_title")
      xdotool mousemove --window "$clock_id" "${back[@]}" click --delay 0 1
      main_id=$(wait_for_window "$real" "$main_title" "$clock_title")
    done
  }
  measure lookups "$real" do_lookups
  measure draws "$real" do_draws
  measure switches "$real" do_switches
  kill "$real"
  wait "$real" 2>/dev/null || true
fi

# --- The offscreen soak --------------------------------------------------
if want soak; then
  echo "bench: bad entries, and $rounds window switches offscreen..." >&2
  "$out/bench/bad_input" >"$tmp/bad_input"
  slowest_message=$(sed -n 's/^slowest //p' "$tmp/bad_input")
  "$out/bench/soak" "$rounds" >"$tmp/soak"
fi
field() { grep "^$1 " "$tmp/soak" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

echo
# What the program cost before its clock ticked on the second, one run on
# the 2-core machine: the start-up must stay within it.
first_frame_before_m=128 rss_before_kib=34786
if want start || want lag || want idle; then
  row "figure" "mekuri" "bare" "ratio" "target" "verdict"
fi
if want start; then
  r=$(ratio "${start[mekuri]}" "${start[bare]}")
  row "first frame, ms (vs one label)" "${start[mekuri]}" "${start[bare]}" "$r" "" "rough here"
  r=$(ratio "${start[mekuri]}" "${start[sized]}")
  row "  the same vs 800x598 ja label" "${start[mekuri]}" "${start[sized]}" "$r" "" ""
  m=$((ir[first_mekuri] / 1000000))
  r=$(ratio "${ir[first_mekuri]}" "${ir[first_bare]}")
  row "instructions to first frame, M" "$m" "$((ir[first_bare] / 1000000))" "$r" "<= $first_frame_before_m" \
    "$(verdict "$m" "$first_frame_before_m")"
  r=$(ratio "${ir[first_mekuri]}" "${ir[first_sized]}")
  row "  the same vs 800x598 ja label" "" "$((ir[first_sized] / 1000000))" "$r" "" "callgrind"
  r=$(ratio "${rss[mekuri]}" "${rss[bare]}")
  row "peak RSS at first frame, KiB" "${rss[mekuri]}" "${rss[bare]}" "$r" "<= $rss_before_kib" \
    "$(verdict "${rss[mekuri]}" "$rss_before_kib")"
  r=$(ratio "${rss[mekuri]}" "${rss[sized]}")
  row "  the same vs 800x598 ja label" "${rss[mekuri]}" "${rss[sized]}" "$r" "" ""
fi
if want lag; then
  for w in main clock; do
    read -r changes median worst <<<"${lag[$w]}"
    row "time line lag, $w window, median ms" "$median" "" "" "<= 15" "$(verdict "$median" 15)"
    row "  worst ms, of $changes new seconds" "$worst" "" "" "<= 60" "$(verdict "$worst" 60)"
  done
fi
if want idle; then
  row "idle wakeups per s, main window" "${rate[main]}" "${rate[main_floor]}" "" "<= 1.6" "$(verdict "${rate[main]}" 1.6)"
  row "idle wakeups per s, clock window" "${rate[clock]}" "${rate[clock_floor]}" "" "<= 1.1" \
    "$(verdict "${rate[clock]}" 1.1)"
  row "idle instructions per s, main window" "${ir[main]}" "${ir[main_floor]}" "" "<= 100000" \
    "$(verdict "${ir[main]}" 100000)"
  row "idle instructions per s, clock window" "${ir[clock]}" "${ir[clock_floor]}" "" "" "callgrind, user space"
  row "  bare: timers above, none here" "" "${ir[bare]}" "" "" ""
  row "  idle CPU, ms per s, main window" "${cpu_ms[main]}" "${cpu_ms[main_floor]}" "" "" "scheduler; noisy here"
  row "  idle CPU, ms per s, clock window" "${cpu_ms[clock]}" "${cpu_ms[clock_floor]}" "" "" ""
fi
if want real; then
  row "real program under Xvfb, VmRSS KiB" "start" "+$warm" "+$rounds" "target" "growth after $warm"
  for f in lookups draws switches; do
    read -r a b c d <<<"${grown[$f]}"
    row "$rounds $f" "$a" "$b" "$c" "<= 256" "$d KiB $(verdict "$d" 256)"
  done
fi
if want soak; then
  echo
  row "slowest message, bad entry, ms" "$slowest_message" "" "" "<= 50" "$(verdict "$slowest_message" 50)"
  echo
  row "offscreen soak, $rounds switches" "warm" "after" "change" "target" "verdict"
  for f in widgets qobjects timers rss_kib; do
    a=$(field warm "$f")
    b=$(field after "$f")
    # The allocator may keep a few pages more; objects must not change at all.
    limit=0
    [[ $f == rss_kib ]] && limit=512
    row "$f" "$a" "$b" "$((b - a))" "<= $limit" "$(verdict "$((b - a))" "$limit")"
  done
fi
echo
echo "start-up: median of $runs alternate runs each; lag: every new second of $lag_seconds s on each window;" \
  "idle: $idle s per sample, instructions after $idle_settle s;" \
  "bare = one label; for the idle rows with an empty timer at the start of each second, and an empty 2 s timer" \
  "beside it for the main window"
