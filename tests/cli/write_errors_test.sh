#!/usr/bin/env bash
# Output that cannot be written: every mode stops at the first failed write, says
# "write error: REASON" and exits 2, without reading the rest of its input. A closed pipe is
# tried with SIGPIPE ignored, as supervisors often leave it, so that the write itself fails.
. "$(dirname "$0")/script_test.sh"

# Standard error and exit status of the command, its standard output going where the caller
# redirected it; a hang becomes exit status 124.
run() {
  status=0
  timeout 20 "$@" 2>"$dir/stderr" || status=$?
  message=$(cat "$dir/stderr")
}
expect_write_error() {
  local reason=$1 what=$2
  [ "$status" -eq 2 ] || fail "$what: exit status $status, expected 2"
  [ "$message" = "hj212crc: write error: $reason" ] || fail "$what: said '$message'"
}

# A log of 16 MiB, read as standard input from the file so that where the tool stopped reading
# shows in the shared file offset.
yes $'##0003abcD701\r' | head -c $((16 * 1024 * 1024)) >log || true
offset() { sed -n 's/^pos:[[:space:]]*//p' /proc/self/fdinfo/0; }
{
  run "${tool[@]}" --check --verbose - >/dev/full
  read_to=$(offset)
} <log
expect_write_error "No space left on device" "--check --verbose >/dev/full"
[ "$read_to" -le $((1024 * 1024)) ] || fail "--check read $read_to bytes after a failed write"

# --explain and --json write through the same buffer and stop in the same way.
for mode in "--explain" "--check --verbose --json" "--explain --json"; do
  {
    # shellcheck disable=SC2086 # the mode's words
    run "${tool[@]}" $mode - >/dev/full
    read_to=$(offset)
  } <log
  expect_write_error "No space left on device" "$mode >/dev/full"
  [ "$read_to" -le $((1024 * 1024)) ] || fail "$mode read $read_to bytes after a failed write"
done

{
  run "${tool[@]}" --frame - >/dev/full
  read_to=$(offset)
} <log
expect_write_error "No space left on device" "--frame >/dev/full"
[ "$read_to" -le $((1024 * 1024)) ] || fail "--frame read $read_to bytes after a failed write"

# An endless input into a pipe whose reader has gone.
(
  trap '' PIPE
  yes $'##0003abcD702\r' 2>/dev/null | { run "${tool[@]}" --check -; echo "$status" >status; echo "$message" >message; } | head -n 1 >first
) || true
status=$(cat status) message=$(cat message)
expect_write_error "Broken pipe" "--check into a closed pipe"
[ "$(cat first)" = "-:1: check value D702, computed D701" ] || fail "first line '$(cat first)'"

# The modes that write once.
run "${tool[@]}" --help >/dev/full
expect_write_error "No space left on device" "--help >/dev/full"
run "${tool[@]}" --version >&-
expect_write_error "Bad file descriptor" "--version with standard output closed"
run "${tool[@]}" -s abc >/dev/full
expect_write_error "No space left on device" "-s abc >/dev/full"
run "${tool[@]}" log log >/dev/full
expect_write_error "No space left on device" "FILE FILE >/dev/full"
exit "$failed"
