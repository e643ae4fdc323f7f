# Damaged data at start: a map that fails its check, a directory where a data file should be,
# and the replacement file a killed save leaves beside KRZ-SAV.DAT.
. "$(dirname "$0")/lib.sh"
set -e

game_copy() {  # game_copy DIR: the game's six data files in a fresh DIR
  rm -rf "$1"; mkdir -p "$1"
  for f in KRZ-TILE.DAT KRZ-MAP.DAT KRZ-CHK.DAT krz-ret.dat krz-tex1.dat krz-tex2.dat; do cp "$GAME_DIR/$f" "$1/"; done
}
stderr_lines() { wc -l < "$work/stderr.txt"; }

# Check failed: checksum line 37 (map line 2, characters 21 to 25) one more than its sum.
game_copy "$work/chk"
awk 'NR == 37 { sub(/\r$/, ""); printf "%d\r\n", $0 + 1; next } { print }' "$GAME_DIR/KRZ-CHK.DAT" > "$work/chk/KRZ-CHK.DAT"
for keys in '"1" "1"' '"1" "1" wait:3000 "x"' '"2" "2" "x"'; do
  run_game "$keys" --data "$work/chk" --idle-seconds 2
  [ "$status" = 1 ] || fail "check failed ($keys): status $status, not 1"
  [ "$(head -1 "$work/screen.txt")" = "Check failed!" ] || fail "check failed ($keys): $(head -3 "$work/screen.txt")"
  [ "$(grep -cv '^$' "$work/screen.txt")" = 1 ] || fail "check failed ($keys): more on the screen: $(cat "$work/screen.txt")"
  [ "$(stderr_lines)" = 1 ] || fail "check failed ($keys): one line on stderr: $(cat "$work/stderr.txt")"
  grep -qF "vornathel: Check failed: KRZ-MAP.DAT line 2, characters 21 to 25 sum to" "$work/stderr.txt" &&
    grep -qF "which is not line 37 of KRZ-CHK.DAT" "$work/stderr.txt" ||
    fail "check failed ($keys): stderr says which check: $(cat "$work/stderr.txt")"
done
[ ! -e "$work/chk/KRZ-SAV.DAT" ] || fail "a failed check touches no save file"

# A directory in place of the map (read first) or the tile set (read after the check).
for name in KRZ-MAP.DAT KRZ-TILE.DAT; do
  game_copy "$work/dir"
  rm "$work/dir/$name"; mkdir "$work/dir/$name"
  run_game '"1" "1"' --data "$work/dir" --idle-seconds 2
  [ "$status" = 1 ] || fail "$name as a directory: status $status"
  [ "$(cat "$work/stderr.txt")" = "vornathel: $name is a directory" ] || fail "$name as a directory: $(cat "$work/stderr.txt")"
  expect_line "$name is a directory"
done

# A save killed before its rename: KRZ-SAV.DAT holds the old slots, KRZ-SAV.DAT.new half of
# the new ones. The next start removes the half file and the menu shows the old slots.
ana="65 78 65 32 32 32 32 32 32 32 208 132 128 128 128 128 128 128 128 128 47 42 47 38"
game_copy "$work/kill"
{ write_line "$ana"; for n in 2 3 4 5; do write_line "$empty"; done; } > "$work/kill/KRZ-SAV.DAT"
cp "$work/kill/KRZ-SAV.DAT" "$work/old-save"
{ write_line "$empty"; printf 'Empty     \200\200'; } > "$work/kill/KRZ-SAV.DAT.new"
run_game '' --data "$work/kill" --idle-seconds 1
[ "$status" = 0 ] || fail "start with a leftover: status $status $(cat "$work/stderr.txt")"
expect_line "Please select language."
[ ! -e "$work/kill/KRZ-SAV.DAT.new" ] || fail "the leftover is removed at start, before the first question"
cmp -s "$work/kill/KRZ-SAV.DAT" "$work/old-save" || fail "the start leaves the save file as it was"
{ write_line "$empty"; printf 'Empty     \200\200'; } > "$work/kill/KRZ-SAV.DAT.new"
run_game '"1" "2" wait:20000 enter wait:1000' --data "$work/kill" --idle-seconds 1
[ "$status" = 0 ] || fail "menu with a leftover: status $status $(cat "$work/stderr.txt")"
expect_line "   ► FILE 1 : ANA        /  4 %"
expect_line "     FILE 2 : Empty."
cmp -s "$work/kill/KRZ-SAV.DAT" "$work/old-save" || fail "the menu reads the old save file unchanged"
[ "$(ls "$work/kill" | grep -c 'KRZ-SAV')" = 1 ] || fail "only KRZ-SAV.DAT is left: $(ls "$work/kill")"

# Killed during the very first save: no KRZ-SAV.DAT yet, only the leftover, which never
# becomes the save: the menu makes the usual five empty slots.
rm "$work/kill/KRZ-SAV.DAT"
{ write_line "$ana"; for n in 2 3 4 5; do write_line "$empty"; done; } > "$work/kill/KRZ-SAV.DAT.new"
run_game '"1" "2" wait:20000 enter wait:1000' --data "$work/kill" --idle-seconds 1
expect_line "   ► FILE 1 : Empty."
[ ! -e "$work/kill/KRZ-SAV.DAT.new" ] || fail "the first save's leftover is removed"
for n in 1 2 3 4 5; do write_line "$empty"; done > "$work/empty-save"
cmp -s "$work/kill/KRZ-SAV.DAT" "$work/empty-save" || fail "five empty slots, not the leftover's lines"
echo ok
