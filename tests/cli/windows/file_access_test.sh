#!/usr/bin/env bash
# Files as Windows users have them, under Wine: a log that its logger still holds open for
# writing is read (Windows allows it when the reader shares writing), and a path longer than
# MAX_PATH given with the \\?\ prefix is opened and reported by the name as given.
#   file_access_test.sh WINE TOOL HARNESS   (wine64, hj212crc.exe, cli_harness.exe)
set -euo pipefail
wine=$1 tool=$2 harness=$3
fail() { echo "file_access_test: $*"; exit 1; }
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
packet=$'2024-05-01 10:00:00 ##0003abcD701\r\n'

printf '%s' "$packet" >"$dir/logger.log"
log=$(windows_path "$dir/logger.log")
actual=$("$wine" "$harness" hold "$log" "$(windows_path "$tool")" --check --verbose "$log" 2>&1) ||
  fail "a log held open for writing: $actual"
[ "$actual" = "$log:1: OK
hj212crc: 1 packet checked, 0 failed" ] || fail "a log held open for writing: $actual"

deep=$dir
for i in 1 2 3 4 5; do deep=$deep/directory_${i}_$(printf 'x%.0s' {1..50}); done
mkdir -p "$deep"
printf '%s' "$packet" >"$deep/packets.log"
long='\\?\'$(windows_path "$deep/packets.log")
[ "${#long}" -gt 260 ] || fail "the long path is only ${#long} characters"
actual=$("$wine" "$tool" --check --verbose "$long" 2>&1) || fail "a long path: $actual"
[ "$actual" = "$long:1: OK
hj212crc: 1 packet checked, 0 failed" ] || fail "a long path: $actual"
