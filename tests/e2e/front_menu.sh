# The title in both languages and graphic levels, then the file menu copying and deleting
# files, checked on the screen and in the save file's bytes.
. "$(dirname "$0")/lib.sh"
set -e
make_sand_world

# The worked example's slot line as byte codes.
ana="65 78 65 32 32 32 32 32 32 32 208 132 128 128 128 128 128 128 128 128 47 42 47 38"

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
