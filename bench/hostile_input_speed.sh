#!/usr/bin/env bash
# The speed of `hj212crc --check --status` on hostile input: each shape of
# tests/check/hostile_shapes.sh (bare headers that declare long segments, runs of '#', a header
# every few bytes, damaged packets back to back, ...) in a file of 256 MiB (or the size in MiB
# given), and one line of 1 GiB without a header, read from the page cache, with one thread
# (-j 1) and with the default threads. The check takes time linear in its input, whatever it
# holds: at least 100 MB/s on one thread for every shape is wanted. Each command runs three
# times and the best time counts; the files are made in a temporary directory, one at a time.
#
#   bench/hostile_input_speed.sh [MIB]
set -euo pipefail
mib=${1:-256}
runs=3
. "$(dirname "$0")/release_tool.sh"
shapes=$root/tests/check/hostile_shapes.sh

# Seconds of the fastest of $runs runs of the command.
best_time() {
  local best="" seconds TIMEFORMAT=%3R
  for _ in $(seq "$runs"); do
    seconds=$({ time "$@" >/dev/null 2>&1; } 2>&1 || true)
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best" 'BEGIN{exit !(a<b)}'; then
      best=$seconds
    fi
  done
  echo "$best"
}

printf 'machine: %s cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-20s %9s %10s %10s %12s\n' shape MiB '-j 1 s' 'MB/s' 'default MB/s'
for name in $("$shapes" --names); do
  size=$((mib * 1024 * 1024))
  [ "$name" = long-line ] && size=$((1024 * 1024 * 1024))
  "$shapes" "$tmp" "$size" "$name"
  file=$tmp/$name
  cat "$file" >/dev/null  # into the page cache
  one=$(best_time "$tool" --check --status -j 1 "$file")
  default=$(best_time "$tool" --check --status "$file")
  awk -v n="$name" -v s="$size" -v o="$one" -v d="$default" 'BEGIN {
    printf "%-20s %9d %10.3f %10.0f %12.0f\n", n, s / 1048576, o, s / o / 1e6, s / d / 1e6
  }'
  rm -f "$file"
done
echo "(at least 100 MB/s wanted with -j 1 on every shape)"
