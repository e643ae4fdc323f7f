# The start-up questions in both languages, ignored keys, and the stop when the data is missing.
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
echo ok
