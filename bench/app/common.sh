# Shared by the window benchmarks in bench/app/ (sourced from the repository's top folder, with
# `build`, `size` and `display` set): builds the XDamage watcher, starts Xvfb on `display` with room
# for a window of `size`, and removes it and the scratch folder `work` on exit. Sets width,
# height, watch, xvfb, work and hz; defines cpu_ticks PID (user + system ticks) and median.
width=${size%x*}
height=${size#*x}

watch="$build/damage-watch"
if [ ! -x "$watch" ] || [ bench/app/damage-watch.c -nt "$watch" ]; then
  cc -O2 -o "$watch" bench/app/damage-watch.c -lX11 -lXdamage
fi

Xvfb "$display" -screen 0 "$((width + 100))x$((height + 100))x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
cleanup() {
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
median() { sort -n | awk '{a[NR] = $1} END {if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }
