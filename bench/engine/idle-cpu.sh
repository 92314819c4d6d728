#!/usr/bin/env bash
# Idle CPU of the windowed loop and time to the first presented frame, under Xvfb.
# Usage: bench/engine/idle-cpu.sh [BUILD_DIR] [SECONDS]   (a Release build with tests, e.g. build/rel)
# Starts Xvfb on :99 when no DISPLAY is set. Shows the board-shaped scene of the benchmarks.
set -euo pipefail
build=${1:-build/rel}
seconds=${2:-14}
cd "$(dirname "$0")/../.."
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :99 -screen 0 1080x1920x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:99
  sleep 1
fi
out=$(mktemp)
ENGINE_DEMO_BOARD=1 ENGINE_DEMO_SECONDS="$seconds" "$build/engine_tests" --gtest_filter=Host.IdleWindowDemo >"$out" 2>&1 &
pid=$!
sleep 2
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep $((seconds - 4))
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
wait "$pid"
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$((seconds - 4))" \
  'BEGIN { printf "idle CPU: %.2f %% of one core over %d s\n", 100 * (b - a) / hz / s, s }'
grep -o "first frame presented after [0-9]* ms" "$out" || true
rm -f "$out"
if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
