#!/usr/bin/env bash
# The speed of `hj212crc --check` against `cat` and `wc -l` on the same generated log, read from
# the page cache: with one thread (-j 1) and with the default threads, and the peak memory of
# each; in the same run, plain --check (its lines for the damaged packets written), --check
# --json and --explain, and plain --check against --status on it with a warning every hundred
# lines. The log (1 GiB unless a size in MiB is given) holds a time stamp and one packet of 100
# to 400 bytes on each line, 1 packet in 1,000 damaged; it is made in a temporary directory and
# removed afterwards. Each command runs several times, alternating, and the best time counts, since
# other work on the machine only ever makes a run slower.
#
# With --wine the Windows build of hj212crc (MinGW-w64, Release) runs under Wine on the same
# log too, alternating with the Linux build: its speed against the Linux binary's with one
# thread and with the default threads, its peak memory, which includes Wine's own (about
# 5 MiB more than the Linux build's), and the time Wine takes to start a program and end it
# (--version), which both of its figures include.
#
#   bench/check_log_speed.sh [--wine] [MIB]
set -euo pipefail
wine=false
if [ "${1:-}" = --wine ]; then
  wine=true
  shift
fi
mib=${1:-1024}
runs=9
. "$(dirname "$0")/release_tool.sh"

log=$tmp/platform.log
"$build/bench/make_packet_log" $((mib * 1024 * 1024)) >"$log"
cat "$log" >/dev/null  # into the page cache

if $wine; then
  . "$root/scripts/lib/windows.sh"
  windows=$build-windows
  cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DHJ212_TESTS=OFF >/dev/null
  cmake --build "$windows" --target hj212crc >/dev/null
  trap 'wine_stop; rm -rf "$tmp"' EXIT
  wine_start "$windows" tests
  windows_tool=("$wine64" "$windows/cli/hj212crc.exe")
  windows_log=Z:${log//\//\\}
fi

# Seconds of the fastest of $runs runs of the command.
declare -A best
time_once() {
  local name=$1
  shift
  local seconds TIMEFORMAT=%3R
  seconds=$({ time "$@" >/dev/null 2>&1; } 2>&1 || true)
  if [ -z "${best[$name]:-}" ] || awk -v a="$seconds" -v b="${best[$name]}" 'BEGIN{exit !(a<b)}'; then
    best[$name]=$seconds
  fi
}
for _ in $(seq "$runs"); do
  time_once cat cat "$log"
  time_once wc wc -l "$log"
  time_once one "$tool" --check --status -j 1 "$log"
  time_once default "$tool" --check --status "$log"
  time_once plain "$tool" --check "$log"
  time_once json "$tool" --check --json "$log"
  if $wine; then
    time_once wine "${windows_tool[@]}" --check --status -j 1 "$windows_log"
    time_once wine_default "${windows_tool[@]}" --check --status "$windows_log"
    time_once wine_start "${windows_tool[@]}" --version
  fi
done
# The log with a warning on every hundredth line (a data segment over the limit of 1024 bytes
# after it): each is a line on standard error.
warnings_log=$tmp/warnings.log
printf '%01100d\n' 0 >"$tmp/segment.txt"
long_packet=$("$tool" --frame "$tmp/segment.txt" 2>/dev/null | tr -d '\r\n' || true)
awk -v p="$long_packet" '{ print } NR % 100 == 0 { printf "%s\r\n", p }' "$log" >"$warnings_log"
for _ in $(seq "$runs"); do
  time_once warnings_status "$tool" --check --status "$warnings_log"
  time_once warnings_plain "$tool" --check "$warnings_log"
done
# --explain writes every packet out whole, several times the log: a few runs are enough.
for _ in 1 2 3; do
  time_once explain "$tool" --explain "$log"
done

status=0
"$tool" --check --status "$log" || status=$?
[ "$status" -eq 1 ] || { echo "expected exit status 1 for the damaged packets, got $status" >&2; exit 1; }
summary=$("$tool" --check "$log" 2>&1 >/dev/null | tail -n 1 || true)
rss() {
  /usr/bin/time -o "$tmp/rss" -f %M "$tool" --check --status "$@" "$log" || true
  tail -n 1 "$tmp/rss" | awk '{ printf "%.1f", $1 / 1024 }'
}

printf 'log:                      %s MiB, %s\n' "$mib" "${summary#hj212crc: }"
printf 'machine:                  %s cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'cat:                      %s s\n' "${best[cat]}"
printf 'wc -l:                    %s s\n' "${best[wc]}"
printf 'hj212crc --check -j 1:    %s s, peak RSS %s MiB\n' "${best[one]}" "$(rss -j 1)"
printf 'hj212crc --check:         %s s, peak RSS %s MiB\n' "${best[default]}" "$(rss)"
awk -v c="${best[cat]}" -v w="${best[wc]}" -v o="${best[one]}" -v d="${best[default]}" 'BEGIN {
  printf "-j 1 vs wc -l:            %.2f (at least 1 wanted)\n", w / o
  printf "-j 1 vs cat:              %.2f (at least 0.67 wanted)\n", c / o
  printf "default vs wc -l:         %.2f (at least 3 wanted)\n", w / d
  printf "default vs -j 1:          %.2f\n", o / d
}'
printf 'plain --check:            %s s\n' "${best[plain]}"
printf -- '--check --json:           %s s\n' "${best[json]}"
awk -v p="${best[plain]}" -v j="${best[json]}" \
  'BEGIN { printf "json vs plain:            %.2f (at least 0.8 wanted)\n", p / j }'
printf -- '--explain:                %s s\n' "${best[explain]}"
printf 'warnings log, --status:   %s s\n' "${best[warnings_status]}"
printf 'warnings log, --check:    %s s\n' "${best[warnings_plain]}"
awk -v s="${best[warnings_status]}" -v p="${best[warnings_plain]}" \
  'BEGIN { printf "warnings vs --status:     %.2f (at most 1.15 wanted)\n", p / s }'
if $wine; then
  "${windows_tool[@]}" --check "$windows_log" 2>"$tmp/summary" >/dev/null || true
  [ "$(tail -n 1 "$tmp/summary")" = "$summary" ] ||
    { echo "the Windows build says: $(tail -n 1 "$tmp/summary")" >&2; exit 1; }
  /usr/bin/time -o "$tmp/rss" -f %M "${windows_tool[@]}" --check --status -j 1 "$windows_log" || true
  printf 'under Wine, -j 1:         %s s\n' "${best[wine]}"
  awk -v l="${best[one]}" -v w="${best[wine]}" \
    'BEGIN { printf "speed vs Linux, -j 1:     %.2f (at least 0.8 wanted)\n", l / w }'
  printf 'under Wine, default:      %s s\n' "${best[wine_default]}"
  awk -v l="${best[default]}" -v w="${best[wine_default]}" \
    'BEGIN { printf "speed vs Linux, default:  %.2f (at least 0.7 wanted)\n", l / w }'
  printf 'under Wine, --version:    %s s (starting a program)\n' "${best[wine_start]}"
  awk -v k="$(tail -n 1 "$tmp/rss")" \
    'BEGIN { printf "peak RSS under Wine:      %.1f MiB (under 16 wanted)\n", k / 1024 }'
fi
