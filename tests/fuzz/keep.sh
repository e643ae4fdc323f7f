#!/bin/bash
# Refreshes the kept corpus of one target from a fuzzing run's corpus: both are merged down to
# the fewest inputs that keep their coverage, and the result replaces tests/fuzz/corpus/<target>.
#   tests/fuzz/keep.sh <build dir> <target> [most bytes an input may have, default 4096]
# Run tests/fuzz/run.sh first; make test replays the kept corpora.
set -euo pipefail
build=$(realpath "$1")
target=$2
max_len=${3:-4096}
here=$(dirname "$(realpath "$0")")
kept=$here/corpus/$target
merged=$(mktemp -d)
trap 'rm -rf "$merged"' EXIT
mkdir -p "$kept"
nice "$build/tests/fuzz/fuzz_$target" -merge=1 -max_len="$max_len" -rss_limit_mb=2048 -timeout=20 \
  "$merged" "$kept" "$build/corpus/$target"
rm -rf "$kept"
mkdir -p "$kept"
cp "$merged"/* "$kept/"
echo "$target: $(ls "$kept" | wc -l) inputs, $(du -sb "$kept" | cut -f1) bytes kept"
