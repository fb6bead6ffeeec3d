#!/usr/bin/env bash
# Measures mekuri against a bare Qt Widgets program and prints one table:
# start-up to first frame and its peak resident size, the idle cost of a
# running main window, and whether a long run of window switches leaks.
# Every window runs under a private Xvfb, with no session bus.
set -euo pipefail
cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.."

runs=${RUNS:-20}          # start-ups of each program, taken alternately
settle=3                  # seconds before the idle sample starts
idle=${IDLE_SECONDS:-30}  # seconds the idle sample lasts
switches=1000

if ! command -v Xvfb >/dev/null; then
  echo "bench: Xvfb is missing; install the xvfb package (scripts/deps.sh test does)" >&2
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
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc)" --target mekuri_bench_all; } \
  >"$tmp/build.log" 2>&1; then
  cat "$tmp/build.log" >&2
  echo "bench: the build failed" >&2
  exit 1
fi
out=build/release

export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp/runtime
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
until [[ -s $tmp/display ]]; do sleep 0.05; done
DISPLAY=":$(<"$tmp/display")"
export DISPLAY

median() { sort -g | awk -v f="$1" '{ v[NR] = $1 } END { printf f "\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v max="$2" 'BEGIN { print (v <= max ? "ok" : "MISSED") }'; }

# One start-up: the time is taken in the shell that then becomes the program.
# Appends "milliseconds peak-KiB" to the file named.
startup() {
  local t0 t1 rss
  read -r t0 t1 rss < <(bash -c 'printf "%s " "${EPOCHREALTIME/./}"; exec "$0" "$@"' "$1" "${@:3}")
  awk -v t0="$t0" -v t1="$t1" -v rss="$rss" 'BEGIN { printf "%.1f %d\n", t1 / 1e6 - t0 / 1e3, rss }' >>"$2"
}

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
start_bare=$(cut -d' ' -f1 "$tmp/bare" | median %.1f)
start_sized=$(cut -d' ' -f1 "$tmp/sized" | median %.1f)
start_mekuri=$(cut -d' ' -f1 "$tmp/mekuri" | median %.1f)
rss_bare=$(cut -d' ' -f2 "$tmp/bare" | median %.0f)
rss_sized=$(cut -d' ' -f2 "$tmp/sized" | median %.0f)
rss_mekuri=$(cut -d' ' -f2 "$tmp/mekuri" | median %.0f)

# CPU time of all the process's threads, in nanoseconds, as the scheduler counts it.
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n }'; }
# Context switches per thread, "tid count"; a thread may end while it is read.
switches_by_thread() {
  local task
  for task in "/proc/$1"/task/*; do
    awk -v tid="${task##*/}" '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print tid, n }' \
      "$task/status" 2>/dev/null || true
  done
}

echo "bench: ${settle} s settling and ${idle} s idle..." >&2
"$out/mekuri" 2>"$tmp/mekuri.log" &
pids+=($!)
declare -A pid=([mekuri]=$! [bare]=0 [timers]=0)
"$out/bench/bare_label" 2>"$tmp/bare.log" &
pids+=($!)
pid[bare]=$!
"$out/bench/bare_label" timers 2>"$tmp/timers.log" &
pids+=($!)
pid[timers]=$!
sleep "$settle"
declare -A cpu0 cpu_ms rate
for p in mekuri bare timers; do
  cpu0[$p]=$(cpu_ns "${pid[$p]}")
  switches_by_thread "${pid[$p]}" >"$tmp/switches0.$p"
done
sleep "$idle"
for p in mekuri bare timers; do
  if ! kill -0 "${pid[$p]}" 2>/dev/null; then
    echo "bench: $p ended during the idle sample" >&2
    exit 1
  fi
  cpu_ms[$p]=$(awk -v a="${cpu0[$p]}" -v b="$(cpu_ns "${pid[$p]}")" -v s="$idle" \
    'BEGIN { printf "%.0f", (b - a) / 1e6 * 30 / s }')
  # Threads born during the sample count in full; one that ended is lost, with
  # at most the few switches it made on its way out.
  switches_by_thread "${pid[$p]}" >"$tmp/switches1.$p"
  rate[$p]=$(awk -v s="$idle" 'NR == FNR { n0[$1] = $2; next } { d += $2 - n0[$1] } END { printf "%.2f", d / s }' \
    "$tmp/switches0.$p" "$tmp/switches1.$p")
done

# Work done in user space per idle second, counted in instructions by
# callgrind: unlike CPU time, the same from run to run on a busy or virtual
# machine. The counters are zeroed once the program has settled.
instructions_per_s() {
  local out=$tmp/callgrind.$1 vg
  valgrind --tool=callgrind --callgrind-out-file="$out" "${@:2}" >/dev/null 2>&1 &
  vg=$!
  pids+=("$vg")
  sleep 12
  callgrind_control -z "$vg" >/dev/null
  sleep 10
  callgrind_control -d "$vg" >/dev/null
  sleep 1
  kill "$vg" 2>/dev/null || true
  wait "$vg" 2>/dev/null || true
  sed -n 's/^summary: //p' "$out.1" | awk '{ printf "%.0f", $1 / 10 }'
}
if command -v valgrind >/dev/null; then
  echo "bench: instructions per idle second, under callgrind..." >&2
  ir_mekuri=$(instructions_per_s mekuri "$out/mekuri")
  ir_timers=$(instructions_per_s timers "$out/bench/bare_label" timers)
else
  ir_mekuri=n/a ir_timers=n/a
fi

echo "bench: bad entries..." >&2
"$out/bench/bad_input" >"$tmp/bad_input"
slowest_message=$(sed -n 's/^slowest //p' "$tmp/bad_input")

echo "bench: $switches window switches..." >&2
"$out/bench/soak" "$switches" >"$tmp/soak"
field() { grep "^$1 " "$tmp/soak" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

row() { printf '%-30s %10s %10s %7s %9s  %s\n' "$@"; }
echo
row "figure" "mekuri" "bare" "ratio" "target" "verdict"
r=$(ratio "$start_mekuri" "$start_bare")
row "start-up to first frame, ms" "$start_mekuri" "$start_bare" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
r=$(ratio "$rss_mekuri" "$rss_bare")
row "peak RSS at first frame, KiB" "$rss_mekuri" "$rss_bare" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
r=$(ratio "$start_mekuri" "$start_sized")
row "  start-up vs 800x598 ja label" "$start_mekuri" "$start_sized" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
r=$(ratio "$rss_mekuri" "$rss_sized")
row "  peak RSS vs 800x598 ja label" "$rss_mekuri" "$rss_sized" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
row "idle wakeups per s" "${rate[mekuri]}" "${rate[bare]}" "" "<= 10.5" "$(verdict "${rate[mekuri]}" 10.5)"
row "idle CPU, ms per 30 s" "${cpu_ms[mekuri]}" "${cpu_ms[bare]}" "" "<= 30" "$(verdict "${cpu_ms[mekuri]}" 30)"
row "  bare with 100 ms + 2 s timers" "" "${cpu_ms[timers]}" "" "" "${rate[timers]} wakeups/s"
row "idle instructions per s" "$ir_mekuri" "$ir_timers" "" "" "user space, callgrind"
row "slowest message, bad entry, ms" "$slowest_message" "" "" "<= 50" "$(verdict "$slowest_message" 50)"
echo
row "soak, $switches switches" "warm" "after" "change" "" "verdict"
for f in widgets qobjects timers rss_kib; do
  a=$(field warm "$f")
  b=$(field after "$f")
  # The allocator may keep a few pages more; objects must not change at all.
  limit=0
  [[ $f == rss_kib ]] && limit=512
  row "$f" "$a" "$b" "$((b - a))" "" "$(verdict "$((b - a))" "$limit")"
done
echo
echo "start-up: median of $runs alternate runs each; idle: $idle s after $settle s; CPU from the scheduler's counts"
