#!/usr/bin/env bash
# The peak memory (RSS) of hj212crc on the inputs that make the most output per byte read, to
# show that it depends neither on the input nor on the number of reports nor on the length of
# a file name: 16 MiB of bad headers ("##00" repeated) under a short name and under a path of
# 3,773 bytes, with --verbose and --strict, a generated log of good packets with --verbose, and
# 16 MiB of empty lines framed. The inputs are made in a temporary directory and removed.
#
#   bench/peak_memory.sh
set -euo pipefail
. "$(dirname "$0")/release_tool.sh"

mib16=$((16 * 1024 * 1024))
path=$tmp
while [ ${#path} -lt 3760 ]; do path=$path/$(printf 'd%.0s' {1..250}); done
path=${path:0:3760}
mkdir -p "$path"
long=$path/bad.log$(printf 'x%.0s' $(seq $((3773 - ${#path} - 8))))
head -c $((mib16 / 2)) /dev/zero | tr '\0' '#' | sed 's/##/##00/g' >"$tmp/bad.log"
cp "$tmp/bad.log" "$long"
"$build/bench/make_packet_log" $((64 * 1024 * 1024)) >"$tmp/packets.log"
head -c $mib16 /dev/zero | tr '\0' '\n' >"$tmp/empty_lines.txt"

peak() {
  local what=$1
  shift
  /usr/bin/time -o "$tmp/rss" -f %M "$@" >/dev/null 2>&1 || true
  awk -v k="$(tail -n 1 "$tmp/rss")" -v w="$what" 'BEGIN { printf "%-52s %5.1f MiB\n", w, k / 1024 }'
}
peak "--check, 16 MiB of bad headers" "$tool" --check "$tmp/bad.log"
peak "--check, the same under a path of ${#long} bytes" "$tool" --check "$long"
peak "--check --verbose --strict, the same" "$tool" --check --verbose --strict "$long"
peak "--check --verbose, 64 MiB log of packets" "$tool" --check --verbose "$tmp/packets.log"
peak "--frame, 16 MiB of empty lines" "$tool" --frame "$tmp/empty_lines.txt"
peak "compute, 16 MiB" "$tool" "$tmp/empty_lines.txt"
