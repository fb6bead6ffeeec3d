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

export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target mekuri_bench_all | grep -v '^\[' || true
out=build/release
[[ -x $out/bench/soak ]] || { echo "bench: the build failed" >&2; exit 1; }

tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$tmp/runtime
unset WAYLAND_DISPLAY
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
until [[ -s $tmp/display ]]; do sleep 0.05; done
export DISPLAY=":$(<"$tmp/display")"

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start-up: the time is taken in the shell that then becomes the program.
# Appends "milliseconds peak-KiB" to the file named.
startup() {
  local t0 t1 rss
  read -r t0 t1 rss < <(bash -c 'printf "%s " "${EPOCHREALTIME/./}"; exec "$0"' "$1")
  awk -v t0="$t0" -v t1="$t1" -v rss="$rss" 'BEGIN { printf "%.3f %d\n", t1 / 1e6 - t0 / 1e3, rss }' >>"$2"
}

echo "bench: $runs start-ups of each program..." >&2
# The first of each fills the font and shader caches; it is not counted.
startup "$out/bench/first_frame_bare" /dev/null
startup "$out/bench/first_frame_mekuri" /dev/null
for ((i = 0; i < runs; i++)); do
  startup "$out/bench/first_frame_bare" "$tmp/bare"
  startup "$out/bench/first_frame_mekuri" "$tmp/mekuri"
done
start_bare=$(cut -d' ' -f1 "$tmp/bare" | median)
start_mekuri=$(cut -d' ' -f1 "$tmp/mekuri" | median)
rss_bare=$(cut -d' ' -f2 "$tmp/bare" | median)
rss_mekuri=$(cut -d' ' -f2 "$tmp/mekuri" | median)

# CPU time in clock ticks (utime + stime) and context switches of all threads.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
wakeups() { cat "/proc/$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

echo "bench: ${settle} s settling and ${idle} s idle..." >&2
"$out/mekuri" 2>"$tmp/mekuri.log" &
mekuri_pid=$!
pids+=("$mekuri_pid")
"$out/bench/bare_label" 2>"$tmp/bare.log" &
bare_pid=$!
pids+=("$bare_pid")
sleep "$settle"
declare -A cpu0 wake0 cpu_ms rate
for p in mekuri bare; do
  pid_var=${p}_pid
  cpu0[$p]=$(cpu_ticks "${!pid_var}")
  wake0[$p]=$(wakeups "${!pid_var}")
done
sleep "$idle"
tick_ms=$((1000 / $(getconf CLK_TCK)))
for p in mekuri bare; do
  pid_var=${p}_pid
  if ! kill -0 "${!pid_var}" 2>/dev/null; then
    echo "bench: $p ended during the idle sample" >&2
    exit 1
  fi
  cpu_ms[$p]=$(awk -v a="${cpu0[$p]}" -v b="$(cpu_ticks "${!pid_var}")" -v t="$tick_ms" -v s="$idle" \
    'BEGIN { printf "%.0f", (b - a) * t * 30 / s }')
  rate[$p]=$(awk -v a="${wake0[$p]}" -v b="$(wakeups "${!pid_var}")" -v s="$idle" \
    'BEGIN { printf "%.2f", (b - a) / s }')
done

echo "bench: $switches window switches..." >&2
"$out/bench/soak" "$switches" >"$tmp/soak"
field() { grep "^$1 " "$tmp/soak" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v max="$2" 'BEGIN { print (v <= max ? "ok" : "MISSED") }'; }

row='%-30s %10s %10s %7s %9s  %s\n'
echo
printf "$row" "figure" "mekuri" "bare" "ratio" "target" "verdict"
r=$(ratio "$start_mekuri" "$start_bare")
printf "$row" "start-up to first frame, ms" "$start_mekuri" "$start_bare" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
r=$(ratio "$rss_mekuri" "$rss_bare")
printf "$row" "peak RSS at first frame, KiB" "$rss_mekuri" "$rss_bare" "$r" "<= 1.15" "$(verdict "$r" 1.15)"
printf "$row" "idle wakeups per s" "${rate[mekuri]}" "${rate[bare]}" "" "<= 10.5" "$(verdict "${rate[mekuri]}" 10.5)"
printf "$row" "idle CPU, ms per 30 s" "${cpu_ms[mekuri]}" "${cpu_ms[bare]}" "" "<= 30" "$(verdict "${cpu_ms[mekuri]}" 30)"
echo
row='%-30s %10s %10s %10s  %s\n'
printf "$row" "soak ($switches switches)" "warm" "after" "change" "verdict"
for f in widgets qobjects timers rss_kib; do
  a=$(field warm "$f")
  b=$(field after "$f")
  # Allocator slack may move the resident size by a few pages; objects must not move at all.
  limit=0
  [[ $f == rss_kib ]] && limit=512
  printf "$row" "$f" "$a" "$b" "$((b - a))" "$(verdict "$((b - a))" "$limit")"
done
echo
echo "start-up: median of $runs alternate runs each; idle: $idle s after $settle s, CPU in $tick_ms ms ticks"
