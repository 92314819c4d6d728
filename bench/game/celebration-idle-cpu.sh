#!/usr/bin/env bash
# Idle CPU of the windowed game once the win popup is up and nothing moves, under Xvfb.
# Usage: bench/game/celebration-idle-cpu.sh [BUILD_DIR] [SECONDS] [DISPLAY_NUMBER]
#   (a Release build, e.g. build/rel). The celebration starts at frame 30 (--win-at-frame) and its
#   popup is up about 9 s later; CPU is measured over SECONDS (default 20) from 20 s on.
set -euo pipefail
build=${1:-build/rel}
seconds=${2:-20}
display=${3:-99}
cd "$(dirname "$0")/../.."
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  Xvfb ":$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$display"
  sleep 1
fi
data=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$build/tavorine" --data-dir "$data" --random-seed 3 --win-at-frame 30 >"$data/out.txt" 2>&1 &
pid=$!
sleep 20
t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU with the win popup up: %.2f %% of one core over %d s\n", 100 * (b - a) / hz / s, s }'
grep -c "PlayAnimationObject" "$data/out.txt" >/dev/null || echo "warning: no win animation was played"
rm -rf "$data"
if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
