#!/usr/bin/env bash
# Warnings on standard error gather as standard output does, instead of a write each, and still
# come in the order of the input when both streams go to one file.
. "$(dirname "$0")/script_test.sh"

segment=$(printf '%01100d' 0)  # over the limit of 1024 bytes: a warning
printf '%s\n' "$segment" >segment.txt
"${tool[@]}" --frame segment.txt >long.log 2>/dev/null || true
for _ in $(seq 2000); do cat long.log; done >warnings.log
strace -f -e trace=write -o trace "${tool[@]}" --check warnings.log >/dev/null 2>&1 || true
writes=$(grep -c '^[0-9]* *write(2,' trace || true)
[ "$writes" -le 8 ] || fail "2000 warnings took $writes writes to standard error"

{
  printf '##0003abc0000\r\n'
  cat long.log
  printf '##0003abc1111\r\n'
  cat long.log
} >mixed.log
"${tool[@]}" --check mixed.log >both 2>&1 || true
expected='mixed.log:1: check value 0000, computed D701
mixed.log:2: warning: data segment of 1100 bytes is over the limit of 1024
mixed.log:3: check value 1111, computed D701
mixed.log:4: warning: data segment of 1100 bytes is over the limit of 1024
hj212crc: 4 packets checked, 2 failed, 2 warnings'
[ "$(cat both)" = "$expected" ] || fail "standard output and error out of order: $(cat both)"
exit "$failed"
