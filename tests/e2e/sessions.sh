# Play sessions recorded in the window (under Xvfb) replay headless to the same game: the save
# file the window wrote, byte for byte, and the picture its F12 screenshot took just before it
# was closed. A recording made against other data files is refused, naming the file.
. "$(dirname "$0")/lib.sh"
set -e
sessions="$SOURCE_DIR/tests/sessions"

for name in new_game boss_battle card_game; do
  rm -rf "$work/$name"
  cp -r "$sessions/world" "$work/$name"
  set +e
  "$VORNATHEL" --headless --data "$work/$name" --keys "$sessions/$name.keys" \
    --screen-png "$work/$name.png" --screen-text "$work/$name.txt" 2> "$work/stderr.txt"
  status=$?
  set -e
  [ "$status" = 0 ] || fail "$name: status $status: $(cat "$work/stderr.txt")"
  cmp -s "$work/$name/KRZ-SAV.DAT" "$sessions/$name.sav" || fail "$name: the save file differs from the window's"
  cmp -s "$work/$name.png" "$sessions/$name.png" || fail "$name: the last picture differs from the window's screenshot"
  head -1 "$work/$name.txt" | grep -qx "GAME SAVED. PRESS ANY KEY." || fail "$name: $(head -1 "$work/$name.txt")"
done

# The same recording against a changed dialogue file.
printf '[\r\n' >> "$work/card_game/krz-tex2.dat"
set +e
"$VORNATHEL" --headless --data "$work/card_game" --keys "$sessions/card_game.keys" 2> "$work/stderr.txt"
status=$?
set -e
[ "$status" = 2 ] || fail "a recording from other data should be refused with status 2, got $status"
grep -q "recorded with other data files: krz-tex2.dat differs" "$work/stderr.txt" || fail "$(cat "$work/stderr.txt")"
echo ok
