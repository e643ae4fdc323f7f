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
