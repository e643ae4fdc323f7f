#!/usr/bin/env bash
# The folders of src/ stand on floors: a folder may include its own headers and those of the
# floors below it, never one above or beside it. Only the hosts may know SDL or emscripten.
set -u
cd "${SOURCE_DIR:-$(dirname "$0")/../..}/src" || exit 2

floor_of() {
  case "$1" in
    platform) echo 0 ;;
    state) echo 1 ;;
    world) echo 2 ;;
    dialogue) echo 3 ;;
    encounters | frontend | sequences) echo 4 ;;
    events) echo 5 ;;
    shell) echo 6 ;;
    hosts) echo 7 ;;
    *) echo -1 ;;
  esac
}

faults=0
while IFS=: read -r file _ line; do
  from=${file%%/*}
  to=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$line")
  [[ "$to" == "$line" ]] && continue  # an include without a folder
  f=$(floor_of "$from") t=$(floor_of "$to")
  if ((f < 0 || t < 0)); then
    echo "$file: folder '$from' or '$to' stands on no floor"; faults=$((faults + 1))
  elif [[ "$from" != "$to" ]] && ((t >= f)); then
    echo "$file: $from (floor $f) includes $to (floor $t): $line"; faults=$((faults + 1))
  fi
done < <(grep -rn '^#include "' --include='*.h' --include='*.cpp' .| sed 's|^\./||')

while IFS= read -r hit; do
  [[ "$hit" == hosts/* ]] && continue
  echo "$hit: only the hosts may include SDL or emscripten"; faults=$((faults + 1))
done < <(grep -rlE '^#include <(SDL|emscripten)' . | sed 's|^\./||')

((faults == 0)) && echo "every include points down"
exit $((faults > 0))
