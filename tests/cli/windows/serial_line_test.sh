#!/usr/bin/env bash
# A live serial line, under Wine: a pseudo-terminal pair from socat, one end mapped as a COM
# port in the Wine prefix, the other written as a data logger writes. Each packet must be
# reported as soon as its last byte has arrived, while the line stays open; the port keeps the
# speed and framing that were set on it; Ctrl+C ends the check with its summary. Both forms of
# a port's name are tried: COM8 and \\.\COM42.
#   serial_line_test.sh PROGRAM...   (wine64 hj212crc.exe)
set -euo pipefail
tool=("$@")
fail() { echo "serial_line_test: $*"; exit 1; }

dir=$(mktemp -d)
devices=${WINEPREFIX:-$HOME/.wine}/dosdevices
mapped=()  # the prefix's links that this test replaced, each "LINK TARGET" (TARGET may be empty)
cleanup() {
  local entry target pid
  for entry in "${mapped[@]}"; do
    rm -f "${entry%% *}"
    target=${entry#* }
    [ -z "$target" ] || ln -s "$target" "${entry%% *}"
  done
  for pid in "${tool_pid:-}" "${socat_pid:-}"; do
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  done
  rm -rf "$dir"
}
trap cleanup EXIT

socat pty,raw,echo=0,link="$dir/logger" pty,raw,echo=0,link="$dir/port" &
socat_pid=$!
for _ in $(seq 50); do
  [ -e "$dir/port" ] && [ -e "$dir/logger" ] && break
  sleep 0.1
done
port=$(readlink "$dir/port") || fail "socat made no pseudo-terminals"
# What `mode COM8 BAUD=4800 STOP=2 ...` would set; a pseudo-terminal keeps the speed, the stop
# bits and the parity's sense (it refuses cs7 and parenb).
stty -F "$port" 4800 cstopb parodd
settings() { stty -F "$port" -a | grep -Eo '^speed [0-9]+ baud|-?cstopb|-?parodd|cs[5-8]' | xargs; }
before=$(settings)

read_report() { IFS= read -r -t 10 line <&"${COPROC[0]}" || fail "no report for $1"; }

# session NAME LINK: `hj212crc --check --verbose NAME` on the port, the prefix's LINK to it.
session() {
  local name=$1 link=$devices/$2
  mapped+=("$link $(readlink "$link" || true)")
  ln -sfn "$port" "$link"
  coproc "${tool[@]}" --check --verbose "$name" 2>"$dir/err"
  tool_pid=$COPROC_PID
  local status=0

  printf '2024-05-01 10:00:00 ##0003abcD701\r\n' >"$dir/logger"
  read_report "a good packet on $name"
  [ "$line" = "$name:1: OK" ] || fail "got '$line'"
  printf '##0003ab' >"$dir/logger"
  if IFS= read -r -t 0.5 line <&"${COPROC[0]}"; then fail "reported half a packet: '$line'"; fi
  printf 'c0000\r\n' >"$dir/logger"
  read_report "a bad packet in two writes on $name"
  [ "$line" = "$name:2: check value 0000, computed D701" ] || fail "got '$line'"
  [ "$(settings)" = "$before" ] || fail "the port's settings became '$(settings)', were '$before'"

  kill -INT "$tool_pid"
  wait "$tool_pid" || status=$?
  tool_pid=
  [ "$status" -eq 1 ] || fail "exit status $status after Ctrl+C, with a bad packet seen"
  [ "$(cat "$dir/err")" = "hj212crc: 2 packets checked, 1 failed" ] ||
    fail "standard error after Ctrl+C: '$(cat "$dir/err")'"
}
session 'COM8' com8
session '\\.\COM42' com42
