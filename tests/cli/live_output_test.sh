#!/usr/bin/env bash
# Live input: hj212crc reading a pipe that stays open must report each packet as soon as its
# last byte arrives, as it must for a serial line or a socket. The tool runs as a coprocess;
# each report has to arrive while its input is still open (a generous timeout only turns a
# hang into a failure).
#   live_output_test.sh PROGRAM...   (the program's command, such as wine64 hj212crc.exe)
set -euo pipefail
tool=("$@")
fail() { echo "live_output_test: $*"; exit 1; }

# Reads one line from the coprocess within 10 s into $line.
read_report() { IFS= read -r -t 10 line <&"${COPROC[0]}" || fail "no output for: $1"; }

coproc "${tool[@]}" --check --verbose -
pid=$COPROC_PID
printf '2024-05-01 10:00:00 ##0003abcD701\r\n' >&"${COPROC[1]}"
read_report "a good packet"
[ "$line" = "-:1: OK" ] || fail "got '$line'"

# A packet in two writes: nothing until the second, then its report.
printf '##0003ab' >&"${COPROC[1]}"
if IFS= read -r -t 0.3 line <&"${COPROC[0]}"; then fail "reported half a packet: '$line'"; fi
printf 'c0000\r\n' >&"${COPROC[1]}"
read_report "a bad packet in two writes"
[ "$line" = "-:2: check value 0000, computed D701" ] || fail "got '$line'"

# A damaged length field claims 985 bytes. The good packets inside that span prove it damaged:
# each is reported when it arrives, the damaged one with the first, not once 985 bytes have
# come or the input has ended (a station that sends a packet a minute would show nothing for
# tens of minutes).
printf '##0985abc' >&"${COPROC[1]}"
if IFS= read -r -t 0.3 line <&"${COPROC[0]}"; then fail "reported '$line' before deciding"; fi
printf '\r\n2024-05-01 10:01:00 ##0003abcD701\r\n' >&"${COPROC[1]}"
read_report "a damaged length field, then a good packet"
[ "$line" = "-:3: cut short: the next packet starts after 25 of the 985 declared bytes" ] ||
  fail "got '$line'"
read_report "the good packet after a damaged length field"
[ "$line" = "-:4: OK" ] || fail "got '$line'"
printf '2024-05-01 10:02:00 ##0003abcD701\r\n' >&"${COPROC[1]}"
read_report "another good packet, still within the declared span"
[ "$line" = "-:5: OK" ] || fail "got '$line'"
eval "exec ${COPROC[1]}>&-"
status=0
wait "$pid" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status after a bad packet"

# Ctrl+C ends a check with its summary, and with the status of what was checked; the packet
# it cut off is no fault of the line, which did not end, so it is not reported as truncated.
# (Wine runs the console's Ctrl+C handler on a thread of its own, a moment later, and lets a
# read of a pipe return only once the pipe closes: hence the pause and the close.)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
coproc "${tool[@]}" --check --verbose - >"$dir/out" 2>"$dir/err"
pid=$COPROC_PID
printf '##0003abcD701\r\n##0003ab' >&"${COPROC[1]}"
for _ in $(seq 100); do
  [ -s "$dir/out" ] && break
  sleep 0.1
done
kill -INT "$pid"
sleep 0.5
[ -z "${COPROC[1]:-}" ] || eval "exec ${COPROC[1]}>&-"  # gone with the coprocess, if it ended
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Ctrl+C"
[ "$(cat "$dir/out")" = "-:1: OK" ] || fail "standard output with Ctrl+C: $(cat "$dir/out")"
[ "$(cat "$dir/err")" = "hj212crc: 1 packet checked, 0 failed" ] ||
  fail "standard error with Ctrl+C: $(cat "$dir/err")"

# What is decided of the files before a live input goes out before the live input is waited
# for: a kill then loses nothing of them.
printf '##0003abc0000\r\n' >"$dir/bad.log"
printf '##1100%01100dEF41\r\n' 0 >"$dir/long.log"
coproc "${tool[@]}" --check "$dir/long.log" "$dir/bad.log" - 2>&1
pid=$COPROC_PID
read_report "the warning of the files before a silent live input"
[ "$line" = "$dir/long.log:1: warning: data segment of 1100 bytes is over the limit of 1024" ] ||
  fail "got '$line'"
read_report "the files before a silent live input"
[ "$line" = "$dir/bad.log:1: check value 0000, computed D701" ] || fail "got '$line'"
eval "exec ${COPROC[1]}>&-"
wait "$pid" || true

coproc "${tool[@]}" --frame
pid=$COPROC_PID
printf 'abc\n' >&"${COPROC[1]}"
read_report "a framed line"
[ "$line" = $'##0003abcD701\r' ] || fail "got '$line'"
eval "exec ${COPROC[1]}>&-"
wait "$pid"
