#!/usr/bin/env bash
# hj212crc --listen under load: CONNECTIONS loggers on loopback at once (10,000 by default,
# the descriptor limit raised for them), each sending 100 packets at random moments in random
# pieces, 1 in 100 damaged. Every packet must be reported exactly once (--verbose) with its
# verdict; prints the time, packets per second and the receiver's peak memory (RSS).
#   bench/listen_load.sh [CONNECTIONS]   (after a build with -DHJ212_BENCH=ON)
set -euo pipefail
. "$(dirname "$0")/release_tool.sh"
cmake --build "$build" --target listen_load >/dev/null
connections=${1:-10000}
# The receiver needs a descriptor for each connection, and so do the loggers; the hard
# limit here is 20,000.
ulimit -n "$(ulimit -Hn)"
[ "$(ulimit -n)" -gt $((connections + 100)) ] || connections=$(($(ulimit -n) - 100))
port=$((40000 + RANDOM % 10000))
/usr/bin/time -o "$tmp/rss" -f %M "$tool" --listen "127.0.0.1:$port" --verbose \
  --max-connections $((connections + 10)) >"$tmp/out" 2>"$tmp/err" &
receiver=$!
until grep -q 'listening on' "$tmp/err" 2>/dev/null; do sleep 0.1; done
start=$(date +%s.%N)
"$build/bench/listen_load" "$port" "$connections" 100 100 "$tmp/expected"
# Every connection closed by its logger has been reported whole.
until [ "$(grep -c 'closed by the peer' "$tmp/err")" -ge "$connections" ]; do sleep 0.2; done
end=$(date +%s.%N)
kill -INT "$(pgrep -P $receiver)" 2>/dev/null || kill -INT $receiver
wait $receiver || true
sed -nE 's/^127\.0\.0\.1:([0-9]+)( \(MN [^)]*\))?:([0-9]+): (.*)$/\1 \3 \4/p' "$tmp/out" |
  awk '{ print $1, $2, ($3 == "OK" ? "ok" : "failed") }' | sort >"$tmp/reported"
sort "$tmp/expected" >"$tmp/expected.sorted"
if ! cmp -s "$tmp/reported" "$tmp/expected.sorted"; then
  echo "listen_load: reports differ from what was sent:" >&2
  diff "$tmp/expected.sorted" "$tmp/reported" | head >&2
  exit 1
fi
awk -v s="$start" -v e="$end" -v n="$(wc -l <"$tmp/expected")" -v k="$(tail -n 1 "$tmp/rss")" \
  'BEGIN { printf "%d packets reported exactly once in %.1f s, %.0f packets/s, peak RSS %.1f MiB\n", n, e - s, n / (e - s), k / 1024 }'
tail -n 1 "$tmp/err"
