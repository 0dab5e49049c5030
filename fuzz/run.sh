#!/usr/bin/env bash
# Runs the JPEG loader's fuzzer for a while over the kept seed corpus; new inputs it finds
# go to a scratch corpus so the kept one stays small. Findings are written as crash-* files
# in the current folder.
set -euo pipefail
BUILD=$(cd "${1:-build-fuzz}" && pwd)
SECONDS_TO_RUN=${2:-600}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$BUILD/jpeg_loader_fuzzer" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2560 \
  -timeout=20 -max_len=262144 -print_final_stats=1 "$WORK" "$HERE/corpus/jpeg"
