#!/usr/bin/env bash
# Runs each fuzzer for a while over its kept seed corpus; new inputs it finds go to a
# scratch corpus so the kept one stays small. Findings are written as crash-* files in the
# current folder.
set -euo pipefail
BUILD=$(cd "${1:-build-fuzz}" && pwd)
SECONDS_TO_RUN=${2:-600}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# fuzzer, its kept corpus, the longest input it is given
run() {
  mkdir -p "$WORK/$1"
  "$BUILD/$1" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2560 -timeout=20 \
    -max_len="$3" -print_final_stats=1 "$WORK/$1" "$HERE/corpus/$2"
}

run jpeg_loader_fuzzer jpeg 262144
run archive_extract_fuzzer archive 65536
