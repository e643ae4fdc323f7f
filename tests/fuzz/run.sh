#!/bin/bash
# Fuzzes one target from the seeds made from the game's own data and the kept corpus:
#   tests/fuzz/run.sh <build dir> <target: key_script tile_set map_file portrait dialogue
#   save_file datac> [seconds, default 180] [more libFuzzer options]
# New inputs go to <build dir>/corpus/<target>/ (tests/fuzz/keep.sh keeps the useful ones);
# findings land in <build dir>/findings/<target>/ as crash-*, timeout-* or oom-* files.
set -euo pipefail
build=$(realpath "$1")
target=$2
seconds=${3:-180}
shift $(( $# < 3 ? $# : 3 ))
here=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$here/../..")
corpus=$build/corpus/$target
[ -d "$corpus" ] || python3 "$here/seed_corpus.py" "$source_dir/data" "$build/game" "$build/corpus"
mkdir -p "$build/findings/$target"
exec nice "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
  -max_len=40000 -timeout=20 -artifact_prefix="$build/findings/$target/" "$@" "$corpus" "$here/corpus/$target"
