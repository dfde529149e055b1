#!/usr/bin/env bash
# A log cut short by another program while the threads check it: the check ends with a message
# and exit status 2, never a crash, and the lines it wrote before are kept, each as the check
# of the whole log writes it.
#
# It is deterministic: the check writes its lines to a FIFO that the test stops reading after
# the first line, so that it waits for its output while its threads are at most a few segments
# (under 1 MiB) ahead of what it reported; the log is cut there, far beyond them, and only then
# is the FIFO read again.
#   truncated_file_test.sh PROGRAM...   (the program's command, such as wine64 hj212crc.exe)
. "$(dirname "$0")/script_test.sh"

# 8 MiB of packets that all fail, each a line of --check: output enough to fill the FIFO.
head -c $((8 * 1024 * 1024)) < <(yes $'2024-05-01 10:00:00 ##0003abc0000\r') >cut.log
log=cut.log
"${tool[@]}" --check "$log" >whole.out 2>/dev/null || true
cp cut.log whole.log

# Cuts the log to `length` bytes while its check waits, as above.
check_cut_to() {
  local length=$1 status=0 first drain
  cp whole.log cut.log
  rm -f output.fifo
  mkfifo output.fifo
  "${tool[@]}" --check -j 2 "$log" >output.fifo 2>cut.err &
  local check=$!
  exec 3<output.fifo
  IFS= read -r first <&3 || true
  truncate -s "$length" cut.log
  { printf '%s\n' "$first"; cat <&3; } >cut.out &
  drain=$!
  wait "$check" || status=$?
  # A Wine service that inherited the FIFO would hold it open: the reader ends with the check.
  for _ in $(seq 50); do
    kill -0 "$drain" 2>/dev/null || break
    sleep 0.1
  done
  kill "$drain" 2>/dev/null || true
  exec 3<&-
  [ "$status" -eq 2 ] || fail "cut to $length bytes: exit status $status, not 2: $(cat cut.err)"
  local lines
  lines=$(wc -l <cut.out)
  [ "$(cat cut.err)" = "hj212crc: $log: the file was cut short while being read
hj212crc: $lines packets checked, $lines failed" ] || fail "cut to $length bytes: $(cat cut.err)"
  if [ ! -s cut.out ] || ! cmp -s cut.out <(head -c "$(stat -c %s cut.out)" whole.out); then
    fail "cut to $length bytes: the lines written are not the whole log's"
  fi
  [ "$(tail -c 1 cut.out | od -An -c | tr -d ' ')" = '\n' ] ||
    fail "cut to $length bytes: the last line written is not whole"
}

# Into the middle of a packet, at a segment's edge, and to nothing.
for length in $((4 * 1024 * 1024 + 7)) $((4 * 1024 * 1024)) 0; do
  check_cut_to "$length"
done
exit "$failed"
