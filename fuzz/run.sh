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
# fuzzer:corpus:longest input
TARGETS="jpeg_loader:jpeg:262144 jpeg_thumbnail:jpeg:262144 restore_reader:restore:262144
  bitmap_reader:bmp:262144 ppm_reader:ppm:262144 midi_title:midi:262144
  settings_file:settings:262144 archive_extract:archive:65536"
status=0
for entry in $TARGETS; do
  fuzzer=${entry%%:*}
  rest=${entry#*:}
  corpus=${rest%%:*}
  maxlen=${rest##*:}
  echo "== ${fuzzer}_fuzzer, ${SECONDS_TO_RUN} s"
  mkdir -p "$WORK/$fuzzer"
  "$BUILD/${fuzzer}_fuzzer" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2560 \
    -timeout=20 -max_len="$maxlen" -print_final_stats=1 "$WORK/$fuzzer" "$HERE/corpus/$corpus" \
    || status=1
done
exit $status
