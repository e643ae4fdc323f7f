# The start-up questions in both languages, ignored keys, the stop when the data is missing,
# and the title loop's STORY and EXIT GAME.
. "$(dirname "$0")/lib.sh"
set -e
mkdir -p "$work/empty"

# The first screen waits for the language; other keys do nothing.
run_game '"x" "3" enter esc' --data "$work/empty" --idle-seconds 1
[ "$status" = 0 ] || fail "waiting at the language question should end idle with status 0, got $status"
expect_line "VORNATHEL 3 - Morvaleth."
expect_line "v1.3"
expect_line "Please select language."
expect_line "Por favor, seleccione idioma."
expect_line "1 = English"
expect_line "2 = Español"
[ "$(grep -c 'VORNATHEL 3 - Morvaleth.' "$work/screen.txt")" = 2 ] || fail "the title is printed twice"

# English: the level texts, then the level answer; other keys ignored meanwhile.
run_game '"1" "9" "q"' --data "$work/empty" --idle-seconds 1
expect_line "CHOOSE GRAPHIC LEVEL:"
expect_line "2 = Lite"
expect_line "In Lite Mode, no graphics are loaded for the title screen."
[ "$status" = 0 ] || fail "still waiting for the level: status $status"

# Spanish and Normal: the Spanish level list, then the missing map stops the program.
run_game '"2" "1"' --data "$work/empty"
expect_line "SELECCIONE NIVEL DE GRAFICOS:"
expect_line "2 = Light"
expect_line "En Modo Light, no se cargan los gráficos de la pantalla de título."
[ "$status" = 1 ] || fail "missing data should give status 1, got $status"
grep -q "KRZ-MAP.DAT" "$work/stderr.txt" || fail "the error names the missing file: $(cat "$work/stderr.txt")"
grep -q "KRZ-MAP.DAT" "$work/screen.txt" || fail "the error is on the text screen"
[ -s "$work/screen.png" ] || fail "the screen PNG is written at the stop"

# A bad command line and a bad key script are refused with status 2.
set +e
"$VORNATHEL" --headless --bogus 2>/dev/null; [ $? = 2 ] || fail "bad option"
echo 'key:999' > "$work/bad.txt"
"$VORNATHEL" --headless --keys "$work/bad.txt" 2>/dev/null; [ $? = 2 ] || fail "bad key script"
set -e

# A run that never ends by itself stops at the virtual time limit with status 3.
run_game 'wait:1000000' --data "$work/empty" --max-seconds 2
[ "$status" = 3 ] || fail "max-seconds should give status 3, got $status"

# The title loop on the game's own data (copied: the file menu creates the save file).
mkdir -p "$work/game"
for f in KRZ-TILE.DAT KRZ-MAP.DAT KRZ-CHK.DAT krz-ret.dat krz-tex1.dat krz-tex2.dat; do cp "$GAME_DIR/$f" "$work/game/"; done
to_menu='wait:20000 enter wait:1000'

# STORY: dialogue 104 on a cleared screen (a key shows its first page at once) ...
run_game "\"1\" \"2\" $to_menu down down down down down enter wait:500 \" \" wait:500" --data "$work/game" --idle-seconds 1
[ "$status" = 0 ] || fail "status $status: $(cat "$work/stderr.txt")"
grep -q "Choose your option:" "$work/screen.txt" && fail "the menu is cleared before the story"
head -1 "$work/screen.txt" | grep -q '^     [^ ]' || fail "the story's first row starts at column 6: $(head -3 "$work/screen.txt")"
# ... and once it has been paged through, the title and the file menu come back.
story_keys=""
for i in $(seq 40); do story_keys="$story_keys wait:300 \" \""; done
run_game "\"1\" \"2\" $to_menu down down down down down enter $story_keys $to_menu" --data "$work/game" --idle-seconds 1
expect_line "Choose your option:"
expect_line "   ► FILE 1 : Empty."

# EXIT GAME: the farewell in text mode, then the program waits for a key and ends with status 0.
exit_keys="$to_menu down down down down down down wait:500 enter"
run_game "\"2\" \"2\" $exit_keys" --data "$work/game" --idle-seconds 100 --max-seconds 60
[ "$status" = 3 ] || fail "the farewell waits for a key: status $status"
run_game "\"2\" \"2\" $exit_keys wait:1000 \"x\"" --data "$work/game" --idle-seconds 100 --max-seconds 60
[ "$status" = 0 ] || fail "a key ends the program: status $status $(cat "$work/stderr.txt")"
[ "$(sed -n 1,3p "$work/screen.txt")" = "$(printf '¡Gracias por jugar VORNATHEL 3!\n\nEncuentra otros juegos ZOLTIK en:')" ] ||
  fail "Spanish farewell: $(cat "$work/screen.txt")"
[ -n "$(sed -n 4p "$work/screen.txt")" ] || fail "the web address follows"
[ "$(sed -n 5,6p "$work/screen.txt")" = "$(printf '\nPresione cualquier tecla.')" ] || fail "Spanish farewell: $(cat "$work/screen.txt")"
run_game "\"1\" \"2\" $exit_keys wait:1000 \"x\"" --data "$work/game" --idle-seconds 100 --max-seconds 60
[ "$(sed -n 1,3p "$work/screen.txt")" = "$(printf 'Thanks for playing VORNATHEL 3!\n\nGet other ZOLTIK games at:')" ] ||
  fail "English farewell: $(cat "$work/screen.txt")"
[ "$(sed -n 5,6p "$work/screen.txt")" = "$(printf '\nPress any key.')" ] || fail "English farewell: $(cat "$work/screen.txt")"
echo ok
