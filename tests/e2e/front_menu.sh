# The title in both languages and graphic levels, then the file menu copying and deleting
# files, checked on the screen and in the save file's bytes.
. "$(dirname "$0")/lib.sh"
set -e
cp "$GAME_DIR"/KRZ-TILE.DAT "$GAME_DIR"/krz-ret.dat "$GAME_DIR"/krz-tex1.dat "$GAME_DIR"/krz-tex2.dat "$work/"

# A world of sand (tile 5, "-") and its checksum file of sums of five characters.
awk 'BEGIN {
  chars = "()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
  line = ""
  for (k = 1; k <= 160; k++) line = line "-"
  for (s = 1; s <= 100; s++) {
    printf "%s\r\n", line > "'"$work"'/KRZ-MAP.DAT"
    for (p = 1; p <= 160; p += 5) {
      sum = 0
      for (i = p; i < p + 5; i++) sum += 39 + index(chars, substr(line, i, 1))
      printf "%d\r\n", sum > "'"$work"'/KRZ-CHK.DAT"
    }
  }
}'

# The slot lines as byte codes; each printed with CR LF.
empty="69 109 112 116 121 32 32 32 32 32 128 128 128 128 128 128 128 128 128 128 45 40 40 35"
ana="65 78 65 32 32 32 32 32 32 32 208 132 128 128 128 128 128 128 128 128 47 42 47 38"
write_line() { for c in $1; do printf "\\$(printf '%03o' "$c")"; done; printf '\r\n'; }
line_codes() { sed -n "${1}p" "$work/KRZ-SAV.DAT" | tr -d '\r\n' | od -An -tu1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# English, Lite: the red title line and the prompt; the run ends waiting on the title.
run_game '"1" "2" wait:20000' --data "$work" --idle-seconds 1
[ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"
expect_line "         VORNATHEL 3: Morvaleth."
expect_line "                                PRESS ENTER"
[ ! -e "$work/KRZ-SAV.DAT" ] || fail "the title alone does not touch the save file"

# Spanish, Normal: the pictures instead of the title line, the Spanish prompt.
run_game '"2" "1" wait:20000' --data "$work" --idle-seconds 1
expect_line "                              PRESIONE ENTER"
grep -q "VORNATHEL 3: Morvaleth." "$work/screen.txt" && fail "Normal draws the title picture, not the line"

# The menu: a missing save file becomes five empty files.
run_game '"1" "2" wait:20000 enter wait:1000' --data "$work" --idle-seconds 1
expect_line "Choose your option:"
expect_line "   ► FILE 1 : Empty."
expect_line "     FILE 5 : Empty."
expect_line "     EXIT GAME"
[ "$(stat -c %s "$work/KRZ-SAV.DAT")" = 130 ] || fail "the new save file has 130 bytes"
for n in 1 2 3 4 5; do [ "$(line_codes $n)" = "$empty" ] || fail "line $n is not an empty slot"; done

# Copy file 1 to file 3 (a wrong key, a no, then yes), then delete file 1 with "S".
{ write_line "$ana"; for n in 2 3 4 5; do write_line "$empty"; done; } > "$work/KRZ-SAV.DAT"
run_game '"1" "2" wait:20000 enter "C" "9" "3" "N" "3" "Y" del "x" "S" wait:1000' --data "$work" --idle-seconds 1
[ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"
[ "$(line_codes 1)" = "$empty" ] || fail "file 1 deleted: $(line_codes 1)"
[ "$(line_codes 3)" = "$ana" ] || fail "file 3 holds file 1's line: $(line_codes 3)"
[ "$(stat -c %s "$work/KRZ-SAV.DAT")" = 130 ] || fail "still five lines"
expect_line "   ► FILE 1 : Empty."
expect_line "     FILE 3 : ANA        /  4 %"

# In Spanish the list says Vacío. and the cursor stands in column 1.
run_game '"2" "2" wait:20000 enter down down wait:1000' --data "$work" --idle-seconds 1
expect_line "  ARCHIVO 1 : Vacío."
expect_line "► ARCHIVO 3 : ANA        /  4 %"
expect_line "  SALIR DEL JUEGO"
echo ok
