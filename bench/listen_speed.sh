#!/usr/bin/env bash
# hj212crc --listen against --check in the same run, on loopback:
# - throughput: a log of packets (MIB MiB, 256 by default, made by make_packet_log, 1 packet in
#   1,000 damaged) split at line ends into 100 parts, each sent by a logger of its own as fast
#   as the receiver takes it, all at once, against `hj212crc --check -` reading the whole log
#   from one pipe; the receiver must reach at least half of --check's speed, and report the
#   same packets;
# - trips: 100 loggers sending a packet every INTERVAL microseconds (10,000 by default: 10,000
#   packets a second in all) to a platform in the same process, directly and through
#   `hj212crc --listen --forward`; the relay must add at most 1 ms to the median trip.
# Each command runs RUNS times (3), alternating, and the best time counts for the throughput,
# since other work on the machine only ever makes a run slower; the trips are printed per run.
#   bench/listen_speed.sh [MIB [INTERVAL [RUNS]]]
set -euo pipefail
mib=${1:-256}
interval=${2:-10000}
runs=${3:-3}
connections=100
. "$(dirname "$0")/release_tool.sh"
cmake --build "$build" --target send_files packet_trips >/dev/null

log=$tmp/loggers.log
# The loggers' own bytes: the log's packets without its time stamps.
"$build/bench/make_packet_log" $((mib * 1024 * 1024)) | sed 's/^.* recv //' >"$log"
mkdir "$tmp/parts"
split -n l/$connections -d -a 3 "$log" "$tmp/parts/logger"
cat "$log" >/dev/null  # into the page cache

# The receiver's port, free now and the next moment, we hope; the platform's next to it.
port=$((40000 + RANDOM % 10000))
start_receiver() {  # OUT ERR ARGUMENTS...
  local out=$1 err=$2
  shift 2
  "$tool" --listen "127.0.0.1:$port" --max-connections 1000 "$@" >"$out" 2>"$err" &
  receiver=$!
  until grep -q 'listening on' "$err" 2>/dev/null; do sleep 0.1; done
}
stop_receiver() {
  kill -INT $receiver
  wait $receiver || true
}

best_pipe= best_listen=
faster() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(b == "" || a < b) }'; }
start_receiver "$tmp/listen.out" "$tmp/listen.err"
for _ in $(seq "$runs"); do
  start=$(date +%s.%N)
  cat "$log" | "$tool" --check - >"$tmp/pipe.out" 2>"$tmp/pipe.err" || true
  seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.3f", e - s }')
  if faster "$seconds" "$best_pipe"; then best_pipe=$seconds; fi
  read -r seconds _ < <("$build/bench/send_files" "$port" "$tmp"/parts/logger*)
  if faster "$seconds" "$best_listen"; then best_listen=$seconds; fi
done
stop_receiver
packets=$(sed -nE 's/^hj212crc: ([0-9]+) packets checked.*/\1/p' "$tmp/pipe.err")
received=$(sed -nE 's/^hj212crc: [0-9]+ connections, ([0-9]+) packets checked.*/\1/p' \
  "$tmp/listen.err")
if [ "$received" != $((packets * runs)) ]; then
  echo "listen_speed: the receiver checked $received packets, not $runs times $packets" >&2
  exit 1
fi
# A damaged packet's line names its file or its peer and its line: the reasons must agree.
failed() { sed -nE 's/^[^:]*(:[0-9]+)?( \(MN [^)]*\))?:[0-9]+: //p' "$1" | sort | uniq -c; }
if [ "$(failed "$tmp/pipe.out" | awk -v r="$runs" '{ $1 *= r; print }')" != \
  "$(failed "$tmp/listen.out" | awk '{ $1 += 0; print }')" ]; then
  echo "listen_speed: the receiver reported other failures than --check" >&2
  exit 1
fi

printf 'machine:              %s cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'log:                  %s MiB, %s packets, %s loggers\n' "$mib" "$packets" "$connections"
awk -v p="$best_pipe" -v l="$best_listen" -v b="$(stat -c %s "$log")" -v n="$packets" 'BEGIN {
  printf "--check - on a pipe:  %s s, %.0f MB/s, %.0f packets/s\n", p, b / p / 1e6, n / p
  printf "--listen, 100 loggers: %s s, %.0f MB/s, %.0f packets/s\n", l, b / l / 1e6, n / l
  printf "listen vs pipe:       %.2f (at least 0.5 wanted)\n", p / l
}'

platform=$((port + 1))
start_receiver /dev/null "$tmp/relay.err" --forward "127.0.0.1:$platform"
for _ in $(seq "$runs"); do
  direct=$("$build/bench/packet_trips" "$platform" "$platform" $connections "$interval" 3)
  relayed=$("$build/bench/packet_trips" "$port" "$platform" $connections "$interval" 3)
  median() { sed -nE 's/.*median ([0-9]+) us.*/\1/p' <<<"$1"; }
  printf 'direct:               %s\n' "$direct"
  printf 'through the relay:    %s\n' "$relayed"
  printf 'relay adds:           %d us to the median trip (at most 1000 wanted)\n' \
    $(($(median "$relayed") - $(median "$direct")))
done
stop_receiver
tail -n 1 "$tmp/relay.err"
