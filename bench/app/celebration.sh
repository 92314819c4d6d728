#!/usr/bin/env bash
# Late frames of every win animation in a window under Xvfb, over several runs each.
#
# Usage: bench/app/celebration.sh [BUILD_DIR] [RUNS] [WxH] [ANIMATIONS]
#   BUILD_DIR   a Release build (default build/rel)
#   RUNS        runs per animation (default 3)
#   WxH         window size (default 1080x1920)
#   ANIMATIONS  the animation indexes to play (default "0 1 2 3 4 5 6 7 8")
# Environment: BENCH_DISPLAY (default :85) is the Xvfb display started for the runs; LATE_MS
#   (default 25) the gap between two drawings that counts as a late frame; FRAME_LOGS a folder to
#   keep each run's frame log in (frames-ANIMATION-RUN.log).
#
# Each run restores a board (dealt once beforehand, off screen) with every animation unlocked and
# the one measured chosen, and wins it at frame 60. From 300 ms after the first drawing until the
# screen stays still for 1.5 s (the popup after the animation), every gap between two drawings
# longer than LATE_MS is a gap on screen: a late frame or a still moment (the animation holds a
# picture). The program's own frame log (TAVORINE_FRAME_LOG) tells them apart: a late frame is a
# shown frame more than 25 ms after the previous one with every frame between shown, so the
# program had something to draw all along. Printed per run: frames, gaps on screen, the longest
# gap, the program's late frames and its longest, and the CPU of the program and of the X server
# over the run; then per animation the most late frames of a run and the medians.
set -euo pipefail
build=${1:-build/rel}
runs=${2:-3}
size=${3:-1080x1920}
animations=${4:-"0 1 2 3 4 5 6 7 8"}
display=${BENCH_DISPLAY:-:85}
export LATE_MS=${LATE_MS:-25}
cd "$(dirname "$0")/../.."
# shellcheck source=bench/app/common.sh
. bench/app/common.sh

# A dealt board, saved off screen once; each run starts from a copy.
template="$work/template"
mkdir -p "$template"
"$build/tavorine" --headless --size "$size" --data-dir "$template" --frames 400 --screenshot "$work/dealt.png" \
  >/dev/null 2>&1
unlocked=$(seq -s, 0 8)

for animation in $animations; do
  for ((run = 1; run <= runs; ++run)); do
    data="$work/data-$animation-$run"
    cp -a "$template" "$data"
    profile="{\"CurrentHandicapLevel\":0,\"PlayRandomAnimations\":false,\"SelectedAnimation\":$animation,"
    profile+="\"UseAutoWin\":true,\"SoundVolume\":0.0,\"UnlockedAnimationsIndex\":[$unlocked]}"
    sqlite3 "$data/preferences.db" \
      "INSERT OR REPLACE INTO preferences(key, value) VALUES('PLAYER_PREF_PLAYER_PROFILE', '$profile')"
    out="$work/watch.out"
    x0=$(cpu_ticks "$xvfb")
    log="$work/frames-$animation-$run.log"
    TAVORINE_FRAME_LOG="$log" "$watch" 1500 60000 "$work/first.ppm" "$build/tavorine" --size "$size" --data-dir "$data" \
      --win-at-frame 60 >"$out" 2>/dev/null &
    watcher=$!
    pid=""
    while [ -z "$pid" ] && kill -0 "$watcher" 2>/dev/null; do
      sleep 0.01
      pid=$(awk '/^pid/ {print $2}' "$out")
    done
    if [ -z "$pid" ]; then
      echo "animation $animation run $run: the watcher did not start the program" | tee -a "$work/$animation.txt"
      continue
    fi
    wait "$watcher"
    cpu=$((($(cpu_ticks "$pid") * 1000) / hz))
    xcpu=$((((($(cpu_ticks "$xvfb") - x0)) * 1000) / hz))
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    read -r frames gaps longest < <(awk '/^frames/ {print $2, $4, $6}' "$out")
    # The program's late frames from frame 60 on, where the win begins (the start-up's frames are
    # startup.sh's to measure).
    late=- longestLate=-
    [ -f "$log" ] && read -r late longestLate < <(awk '/^frame / && $2 >= 60 && $20 == 1 {n++; if ($16 > m) m = $16}
      END {printf "%d %.0f\n", n, m}' "$log")
    # (a build without the frame log shows "-")
    if [ -n "${FRAME_LOGS:-}" ] && [ -f "$log" ]; then
      mkdir -p "$FRAME_LOGS" && cp "$log" "$FRAME_LOGS/"
    fi
    printf 'animation %d run %d: frames %4s  gaps %3s  longest %4s ms  late %3s  longest late %4s ms  CPU %5d ms  X server %5d ms\n' \
      "$animation" "$run" "${frames:--}" "${gaps:--}" "${longest:--}" "$late" "$longestLate" "$cpu" "$xcpu" |
      tee -a "$work/$animation.txt"
  done
done
echo "per animation: most late frames in a run, medians of frames, gaps on screen, longest gap, late frames, CPU"
for animation in $animations; do
  f="$work/$animation.txt"
  printf 'animation %d: most late %s, median frames %s, gaps %s, longest %s ms, late %s, longest late %s ms, CPU %s ms, X server %s ms\n' \
    "$animation" "$(awk '{print $13}' "$f" | sort -n | tail -1)" "$(awk '{print $6}' "$f" | median)" \
    "$(awk '{print $8}' "$f" | median)" "$(awk '{print $10}' "$f" | median)" \
    "$(awk '{print $13}' "$f" | median)" "$(awk '{print $16}' "$f" | median)" \
    "$(awk '{print $19}' "$f" | median)" "$(awk '{print $23}' "$f" | median)"
done
