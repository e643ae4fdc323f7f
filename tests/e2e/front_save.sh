# A new game from the file menu: name entry, the opening texts and a save, checked in the
# save file's bytes; then a damaged save file stopping the menu and a corrupt slot its load.
. "$(dirname "$0")/lib.sh"
set -e
make_sand_world

pages=""
for i in $(seq 1 8); do pages="$pages wait:4000 \"x\""; done

# File 2, a new game: the eleventh letter and Enter on a blank name are refused; Backspace works.
keys='"1" "2" wait:20000 enter
wait:2000 down enter           # file 2
wait:2000 enter " " enter bksp "Ñandúxxxxxx" bksp bksp bksp bksp bksp enter
'"$pages"'                     # the opening dialogue
wait:8000 "S" "Y" wait:1000 "x"  # save, then past the confirmation
wait:2000'
run_game "$keys" --data "$work" --idle-seconds 2
[ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"
[ "$(stat -c %s "$work/KRZ-SAV.DAT")" = 130 ] || fail "the save file has 130 bytes"
# Ñ a n d ú, five blanks, no flag, energy 5, no spray, check 5, no continue.
expected="165 97 110 100 163 32 32 32 32 32 128 128 128 128 128 128 128 128 128 128 45 40 40 35"
[ "$(line_codes 2)" = "$expected" ] || fail "slot 2 is '$(line_codes 2)', expected '$expected'"
for n in 1 3 4 5; do [ "$(line_codes $n)" = "$empty" ] || fail "line $n stays empty"; done
grep -q "GAME SAVED" "$work/screen.txt" && fail "the confirmation is wiped after the key"

# The menu lists the new file with its name.
run_game '"1" "2" wait:20000 enter wait:1000' --data "$work" --idle-seconds 1
expect_line "     FILE 2 : Ñandú      /  0 %"

# A line of the wrong length stops the menu in text mode, naming the line on stderr only.
cp "$work/KRZ-SAV.DAT" "$work/good.dat"
{ for n in 1 2 3; do write_line "$empty"; done; printf 'Empty     \r\n'; write_line "$empty"; } > "$work/KRZ-SAV.DAT"
run_game '"1" "2" wait:20000 enter wait:1000' --data "$work" --idle-seconds 1
[ "$status" = 1 ] || fail "a damaged save file ends with status 1, got $status"
grep -q "KRZ-SAV.DAT: line 4" "$work/stderr.txt" || fail "stderr names the line: $(cat "$work/stderr.txt")"
[ -z "$(tr -d ' \n' < "$work/screen.txt")" ] || fail "the screen stays blank: $(cat "$work/screen.txt")"

# A slot whose energy no longer matches its check value is reported when it is opened.
{ write_line "$empty"; write_line "72 69 82 79 32 32 32 32 32 32 192 128 128 128 128 128 128 128 128 128 46 40 41 35"
  for n in 3 4 5; do write_line "$empty"; done; } > "$work/KRZ-SAV.DAT"
cp "$work/KRZ-SAV.DAT" "$work/corrupt.dat"
run_game '"1" "2" wait:20000 enter wait:2000 down enter wait:2000 "x"' --data "$work" --idle-seconds 1
[ "$status" = 1 ] || fail "a corrupt slot ends with status 1, got $status"
expect_line "KRZ-SAV.DAT is corrupt! Press any key."
grep -q "slot 2 is corrupt" "$work/stderr.txt" || fail "stderr names the slot: $(cat "$work/stderr.txt")"
cmp -s "$work/KRZ-SAV.DAT" "$work/corrupt.dat" || fail "the corrupt file is left as it was"
echo ok
