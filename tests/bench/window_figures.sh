#!/usr/bin/env bash
# The window host's cost under Xvfb, as a player's desktop would see it: start to window mapped,
# CPU while the studio intro and a text box type, CPU waiting at a prompt, peak memory and
# threads; with --dosbox, the same figures for Debian's dosbox running a program that polls the
# keyboard. Needs xvfb, xdotool, imagemagick (and dosbox). Run by hand:
#   tests/bench/window_figures.sh build/game [--dosbox]
set -euo pipefail
game_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=:77 SDL_AUDIODRIVER=dummy
Xvfb :77 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU share of a process over the next $2 seconds, in percent of one core.
cpu_over() {
  local a b; a=$(ticks "$1"); sleep "$2"; b=$(ticks "$1")
  awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}
memory() { awk '/VmHWM/ {printf "%d MB", $2/1024} /Threads/ {printf ", %d threads", $2}' "/proc/$1/status"; }
# Milliseconds from the start until a window with this name is mapped.
mapped_after() {
  local name=$1 start=$2
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do sleep 0.002; done
  echo $(( ($(date +%s%N) - start) / 1000000 ))
}

cp "$game_dir"/KRZ-* "$game_dir"/krz-* "$work"/
cd "$work"
start=$(date +%s%N)
"$game_dir/vornathel" &
pid=$!
echo "window host: mapped after $(mapped_after "VORNATHEL 3 - Morvaleth." "$start") ms"
sleep 1
echo "window host: waiting at the first question: $(cpu_over $pid 10)%"
xdotool key 1; sleep 0.3; xdotool key 1; sleep 1.5
echo "window host: while the studio intro types: $(cpu_over $pid 6)%"
sleep 12
echo "window host: waiting at the title: $(cpu_over $pid 10)%"
xdotool key Return; sleep 1; xdotool key Return; sleep 1   # file 1: a new game
xdotool type --delay 200 Ana; xdotool key Return; sleep 0.5
echo "window host: while a text box types: $(cpu_over $pid 5)%"
for _ in $(seq 16); do xdotool key x; sleep 0.5; done       # through the opening pages
sleep 2
echo "window host: standing in play: $(cpu_over $pid 10)%"
import -window root "$work/play.png" 2>/dev/null && cp "$work/play.png" "${FIGURES_SHOT:-/tmp/window_figures_play.png}"
echo "window host: peak $(memory $pid)"
kill $pid; wait $pid 2>/dev/null || true

if [ "${2:-}" = --dosbox ]; then
  printf '\xb4\x01\xcd\x16\x74\xfa\xb4\x4c\xcd\x21' > POLL.COM  # mov ah,1; int 16h; jz back; exit
  start=$(date +%s%N)
  SDL_VIDEODRIVER=x11 dosbox -c "mount c $work" -c "c:" -c "POLL.COM" >/dev/null 2>&1 &
  pid=$!
  echo "dosbox: mapped after $(mapped_after DOSBox "$start") ms"
  sleep 2
  echo "dosbox: polling the keyboard: $(cpu_over $pid 10)%"
  echo "dosbox: peak $(memory $pid)"
  kill $pid; wait $pid 2>/dev/null || true
fi
