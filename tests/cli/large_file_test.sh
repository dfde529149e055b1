#!/usr/bin/env bash
# A log over 4 GiB, as a logger's output over a year can be: it is read to its end and its
# lines are counted past 2^32 bytes, where a 32-bit size or offset would stop or wrap. The file
# is sparse, so its 4 GiB of zero bytes cost no disk; the packet after them is on line 2.
#   large_file_test.sh PROGRAM...   (the program's command, such as wine64 hj212crc.exe)
set -euo pipefail
tool=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
truncate -s 4100M large.log
printf '\n2024-05-01 10:00:00 ##0003abcD701\r\n' >>large.log
actual=$("${tool[@]}" --check --verbose large.log 2>&1) || { echo "$actual"; exit 1; }
expected='large.log:2: OK
hj212crc: 1 packet checked, 0 failed'
if [ "$actual" != "$expected" ]; then
  printf 'got:\n%s\nexpected:\n%s\n' "$actual" "$expected"
  exit 1
fi
