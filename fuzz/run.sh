#!/usr/bin/env bash
# Runs every fuzzer for a while (FUZZ_TIME seconds each) over its kept seed corpus; new
# inputs it finds go to a scratch corpus so the kept one stays small. Findings are written
# as crash-*, leak-*, timeout-* and oom-* files in the current folder; keep each one that
# found a fault as a regression-* seed in fuzz/corpus/<corpus>/.
set -euo pipefail
BUILD=$(cd "${1:-build-fuzz}" && pwd)
SECONDS_TO_RUN=${2:-600}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# fuzzer:corpus
TARGETS="jpeg_loader:jpeg jpeg_thumbnail:jpeg restore_reader:restore bitmap_reader:bmp ppm_reader:ppm
  midi_title:midi settings_file:settings"
status=0
for entry in $TARGETS; do
  fuzzer=${entry%%:*}
  corpus=${entry##*:}
  echo "== ${fuzzer}_fuzzer, ${SECONDS_TO_RUN} s"
  mkdir -p "$WORK/$corpus"
  "$BUILD/${fuzzer}_fuzzer" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2560 \
    -timeout=20 -max_len=262144 -print_final_stats=1 "$WORK/$corpus" "$HERE/corpus/$corpus" \
    || status=1
done
exit $status
