# The window under a bare X server (no window manager): Alt+Enter shows the whole picture,
# letterboxed 4:3 over the display, and a second Alt+Enter gives back exactly the window from
# before. The game's own screenshot (F12) is the reference for the fullscreen picture.
. "$(dirname "$0")/lib.sh"
set -e
for tool in Xvfb xdotool xwininfo import compare convert; do
  command -v $tool >/dev/null || fail "$tool is missing (make test installs xvfb xdotool x11-utils imagemagick)"
done

exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $game $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
game=
name="VORNATHEL 3 - Morvaleth."
cp "$GAME_DIR"/KRZ-* "$GAME_DIR"/krz-* "$work/"
cd "$work"
"$VORNATHEL" --scale 3 --mute 2>"$work/stderr.txt" &
game=$!
until xwininfo -name "$name" 2>/dev/null | grep -q IsViewable; do sleep 0.05; done
size() { xwininfo -name "$name" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
key() { xdotool key "$@"; sleep 0.7; }

key 1; key 2   # English, Lite graphics
# Each key cuts one pause or line of the studio intro short; the game's screenshot of the
# title is 640x480.
for shot in $(seq 60); do
  key space F12
  [ "$(convert "$(printf 'vornathel-%03d.png' "$shot")" -format %wx%h info:)" = 640x480 ] && break
done
[ "$shot" -lt 60 ] || fail "the title never came"
[ "$(size)" = 960x720 ] || fail "the window starts at 960x720, not $(size)"
import -window root before.png

key alt+Return
[ "$(size)" = 1280x1024 ] || fail "fullscreen covers the display, not $(size)"
import -window root full.png
# A 640x480 picture on 1280x1024: twice as large, with bars of 32 lines above and below.
convert "$(printf 'vornathel-%03d.png' "$shot")" -sample 1280x960 want.png
convert full.png -crop 1280x960+0+32 +repage got.png
[ "$(compare -metric AE got.png want.png null: 2>&1)" = 0 ] || fail "the fullscreen picture is not the whole screen twice as large"
[ "$(convert full.png -crop 1280x32+0+0 -format '%k' info:)" = 1 ] || fail "the bar above the picture is not one colour"

key alt+Return
[ "$(size)" = 960x720 ] || fail "leaving fullscreen gives back 960x720, not $(size)"
import -window root after.png
[ "$(compare -metric AE before.png after.png null: 2>&1)" = 0 ] || fail "the window after fullscreen differs from before"
[ ! -s "$work/stderr.txt" ] || fail "the game wrote: $(cat "$work/stderr.txt")"
