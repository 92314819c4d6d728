#!/usr/bin/env bash
# Start-up, memory and idle figures of the windowed program under Xvfb, over several runs.
#
# Usage: bench/app/startup.sh [BUILD_DIR] [RUNS] [WxH] [PEER_COMMAND]
#   BUILD_DIR     a Release build (default build/rel)
#   RUNS          runs per program (default 5)
#   WxH           window size (default 540x960)
#   PEER_COMMAND  another program to measure the same way, run by run in turn (optional)
# Environment: BENCH_DISPLAY (default :85) is the Xvfb display started for the runs;
#   BENCH_TAP="X Y" (pixels in the program's window) taps there once after the idle time and measures the CPU of
#   the 5 s after it (default: the stock of the board; PEER_TAP for the peer, default none);
#   BENCH_DEAL_TAP the same for a new deal (default: the "New game" button; PEER_DEAL_TAP), then
#   BENCH_CONFIRM_TAP on the question that a game with moves asks first (default: "Abandon";
#   PEER_CONFIRM_TAP, default none); PEER_HOME_TEMPLATE, a folder copied into the peer's home
#   before its first run (e.g. its settings with a window of the same size);
#   BENCH_CORES="0,1 0-14" makes each run once on each of these CPU sets in turn (taskset, the X
#   server moved to the same set), with medians per set: few cores against many, interleaved.
#
# Each run starts the program with a saved game from a previous run (the board restored), except
# the first, which deals a first game into a fresh data folder. Printed per run: exec -> first
# drawing on screen, exec -> the last drawing before 1 s without any, peak resident memory, CPU and
# context switches (all threads) over 10 idle seconds, CPU of the 5 s after the tap and after the
# new deal (and the X server's over the deal); then medians.
# The screen after the first drawing of the last run is kept as BUILD_DIR/first-frame.ppm.
set -euo pipefail
build=${1:-build/rel}
runs=${2:-5}
size=${3:-540x960}
peer=${4:-}
display=${BENCH_DISPLAY:-:85}
cd "$(dirname "$0")/../.."
# shellcheck source=bench/app/common.sh
. bench/app/common.sh

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {n += $2} END {print n + 0}'
}
peak_mb() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# click PID "X Y": one click at that point of the program's window.
click() {
  local window
  window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $2 click 1
}

# measure NAME TAP DEAL_TAP COMMAND...: one run, one line of figures.
measure() {
  local name=$1 tap=$2 dealtap=$3 confirmtap=$4
  shift 4
  local out="$work/watch.out"
  "$watch" 1000 20000 "$build/first-frame.ppm" "$@" >"$out" 2>/dev/null &
  local watcher=$!
  local pid=""
  while [ -z "$pid" ]; do
    sleep 0.01
    pid=$(awk '/^pid/ {print $2}' "$out")
  done
  wait "$watcher"
  local first settled
  first=$(awk '/^first/ {print $2}' "$out")
  settled=$(awk '/^settled/ {print $2}' "$out")
  [ -n "$settled" ] || settled=timeout
  local c0 s0 c1 s1
  c0=$(cpu_ticks "$pid")
  s0=$(switches "$pid")
  sleep 10
  c1=$(cpu_ticks "$pid")
  s1=$(switches "$pid")
  local tapcpu=-
  if [ -n "$tap" ]; then
    click "$pid" "$tap"
    sleep 5
    tapcpu=$(((($(cpu_ticks "$pid") - c1) * 1000) / hz))
  fi
  local dealcpu=- dealx=- c2 x2
  if [ -n "$dealtap" ]; then
    c2=$(cpu_ticks "$pid")
    x2=$(cpu_ticks "$xvfb")
    click "$pid" "$dealtap"
    if [ -n "$confirmtap" ]; then
      sleep 0.4
      click "$pid" "$confirmtap"
    fi
    sleep 5
    dealcpu=$(((($(cpu_ticks "$pid") - c2) * 1000) / hz))
    dealx=$(((($(cpu_ticks "$xvfb") - x2) * 1000) / hz))
  fi
  local peak
  peak=$(peak_mb "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf '%-10s first %5s ms  settled %5s ms  peak %6s MB  idle CPU %4d ms, %4d switches  tap CPU %5s ms  deal CPU %5s ms  X server %5s ms\n' \
    "$name" "$first" "$settled" "$peak" $((((c1 - c0) * 1000) / hz)) $((s1 - s0)) "$tapcpu" "$dealcpu" "$dealx" | tee -a "$work/$name.txt"
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }
summary() {
  local file="$work/$1.txt"
  [ -f "$file" ] || return 0
  printf '%-10s medians: first %s ms, settled %s ms, peak %s MB, idle CPU %s ms, %s switches, tap CPU %s ms, deal CPU %s ms + X server %s ms\n' "$1" \
    "$(awk '{print $3}' "$file" | median)" "$(awk '{print $6}' "$file" | grep -v timeout | median)" \
    "$(awk '{print $9}' "$file" | median)" "$(awk '{print $13}' "$file" | median)" \
    "$(awk '{print $15}' "$file" | median)" "$(awk '{print $19}' "$file" | grep -v - | median)" \
    "$(awk '{print $23}' "$file" | grep -v - | median)" "$(awk '{print $27}' "$file" | grep -v - | median)"
}

data="$work/data"
mkdir -p "$data" "$work/peer-home"
if [ -n "${PEER_HOME_TEMPLATE:-}" ]; then
  cp -a "$PEER_HOME_TEMPLATE/." "$work/peer-home/"
fi
# The stock lies at the top right of the board, at about (0.92, 0.07) of the window.
tap=${BENCH_TAP:-"$((width * 92 / 100)) $((height * 7 / 100))"}
# "New game" at about (0.15, 0.96): a new deal, measured over the 5 s after the click.
dealtap=${BENCH_DEAL_TAP:-"$((width * 15 / 100)) $((height * 96 / 100))"}
# A game with moves asks "Abandon this game?" first: "Abandon" at about (0.70, 0.54).
confirmtap=${BENCH_CONFIRM_TAP:-"$((width * 70 / 100)) $((height * 54 / 100))"}
sets=${BENCH_CORES:-all}
for ((run = 1; run <= runs; ++run)); do
  for set in $sets; do
    pin=()
    at=""
    if [ "$set" != all ]; then
      pin=(taskset -c "$set")
      at="@$set"
      taskset -pc "$set" "$xvfb" >/dev/null
    fi
    measure "tavorine$at" "$tap" "$dealtap" "$confirmtap" "${pin[@]}" "$build/tavorine" --size "$size" --data-dir "$data"
    if [ -n "$peer" ]; then
      # shellcheck disable=SC2086
      HOME="$work/peer-home" measure "peer$at" "${PEER_TAP:-}" "${PEER_DEAL_TAP:-}" "${PEER_CONFIRM_TAP:-}" "${pin[@]}" $peer
    fi
  done
done
echo "(run 1 of tavorine dealt a first game; the others restored it)"
for set in $sets; do
  at=""
  [ "$set" = all ] || at="@$set"
  summary "tavorine$at"
  summary "peer$at"
done
