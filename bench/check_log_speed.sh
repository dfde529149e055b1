#!/usr/bin/env bash
# The speed of `hj212crc --check` against `cat` and `wc -l` on the same generated log, read from
# the page cache: with one thread (-j 1) and with the default threads, and the peak memory of
# each. The log (1 GiB unless a size in MiB is given) holds a time stamp and one packet of 100
# to 400 bytes on each line, 1 packet in 1,000 damaged; it is made in a temporary directory and
# removed afterwards. Each command runs several times, alternating, and the best time counts,
# since other work on the machine only ever makes a run slower.
#
#   bench/check_log_speed.sh [MIB]
set -euo pipefail
mib=${1:-1024}
runs=9
. "$(dirname "$0")/release_tool.sh"

log=$tmp/platform.log
"$build/bench/make_packet_log" $((mib * 1024 * 1024)) >"$log"
cat "$log" >/dev/null  # into the page cache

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
