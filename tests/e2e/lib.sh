# Shared helpers of the end-to-end scripts: a scratch folder and a headless run.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# run_game KEYS [options...]: runs the headless game with the key script text KEYS;
# leaves the status in $status, the screen text in $work/screen.txt.
run_game() {
  local keys=$1; shift
  printf '%s\n' "$keys" > "$work/keys.txt"
  set +e
  "$VORNATHEL" --headless --seed 1 --keys "$work/keys.txt" --screen-text "$work/screen.txt" \
    --screen-png "$work/screen.png" "$@" 2> "$work/stderr.txt"
  status=$?
  set -e
}

expect_line() {  # expect_line TEXT: the screen holds a line that is exactly TEXT
  grep -qxF -- "$1" "$work/screen.txt" || { cat "$work/screen.txt" >&2; fail "no line '$1' on the screen"; }
}

# make_sand_world [SCREEN:ROW:COL:CHAR ...]: a game folder in $work with the compiled tiles,
# portraits and texts, and a map of 100 screens of sand (tile 5, "-") with the given cells
# changed, together with its checksum file (the sums of every five characters).
make_sand_world() {
  cp "$GAME_DIR"/KRZ-TILE.DAT "$GAME_DIR"/krz-ret.dat "$GAME_DIR"/krz-tex1.dat "$GAME_DIR"/krz-tex2.dat "$work/"
  awk -v cells="$*" -v map="$work/KRZ-MAP.DAT" -v chk="$work/KRZ-CHK.DAT" 'BEGIN {
    chars = "()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    n = split(cells, list, " ")
    for (j = 1; j <= n; j++) {
      split(list[j], f, ":")
      put[f[1] "," ((f[2] - 1) * 16 + f[3])] = f[4]
    }
    for (s = 1; s <= 100; s++) {
      line = ""
      for (k = 1; k <= 160; k++) line = line ((s "," k) in put ? put[s "," k] : "-")
      printf "%s\r\n", line > map
      for (p = 1; p <= 160; p += 5) {
        sum = 0
        for (i = p; i < p + 5; i++) sum += 39 + index(chars, substr(line, i, 1))
        printf "%d\r\n", sum > chk
      }
    }
  }'
}

# Save-file lines as byte codes: the empty slot, writing one line with CR LF, reading line N.
empty="69 109 112 116 121 32 32 32 32 32 128 128 128 128 128 128 128 128 128 128 45 40 40 35"
write_line() { for c in $1; do printf "\\$(printf '%03o' "$c")"; done; printf '\r\n'; }
line_codes() { sed -n "${1}p" "$work/KRZ-SAV.DAT" | tr -d '\r\n' | od -An -tu1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
