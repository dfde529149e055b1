#!/usr/bin/env bash
# The work of --check grows with its input alone, whatever the input holds: on each shape of
# hostile input (tests/check/hostile_shapes.sh) it runs fewer than 120 instructions a byte,
# counted by Valgrind, not timed. A log takes about 2 and the worst shape ("##" without a length
# every three bytes) about 95; a scanner that took some 135 on five shapes checked them at 70 to
# 90 MB/s, and trying the headers in a long declared segment again for each packet took some
# 16,000 on bare headers.
#   hostile_input_test.sh SHAPES_SCRIPT TOOL
shapes=$1
shift
. "$(dirname "$0")/script_test.sh"
size=$((512 * 1024))

"$shapes" . "$size"
for name in $("$shapes" --names); do
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "${tool[@]}" --check --status -j 1 "$name" 2>log || true
  instructions=$(sed -n 's/.*I *refs: *//p' log | tr -d ,)
  [ -n "$instructions" ] || { fail "$name: no count from Valgrind: $(cat log)"; continue; }
  per_byte=$((instructions / size))
  [ "$per_byte" -lt 120 ] || fail "$name: $per_byte instructions a byte"
done
exit "$failed"
