#!/usr/bin/env bash
# A pseudo-file (of /proc: a regular file whose size the system says is 0) is read as it comes,
# on one thread whatever -j says: read at offsets, the kernel makes it anew up to each, and
# /proc/kallsyms took 30 s at -j 2 where it takes 0.04 s at -j 1. No read of it at an offset,
# and what it holds is read whole.
. "$(dirname "$0")/script_test.sh"

# Runs the tool on the arguments given, traced into the file trace.
traced() { strace -f -o trace -e trace=openat,pread64 "${tool[@]}" "$@"; }
# Whether the trace shows a read at an offset of the file named $1, after it was opened (the
# loader reads the libraries so, under the same numbers).
read_at_offsets() {
  awk -v name="\"$1\"" '
    index($0, "openat(") && index($0, name) { fd = $NF; next }
    fd != "" && index($0, "pread64(" fd ",") { found = 1 }
    END { exit !found }' trace
}

for jobs in 1 2 8; do
  traced --check -j "$jobs" /proc/self/status >out 2>err && fail "-j $jobs: no packets, yet it passed"
  read_at_offsets /proc/self/status && fail "-j $jobs: /proc/self/status read at offsets"
  [ "$(cat out)" = "/proc/self/status: no packets found" ] || fail "-j $jobs: $(cat out)"
done

# The bytes of a pseudo-file are there though its size says 0: a packet in the program's own
# environment is found.
export P=$'##0003abcD701\r\n'
env -i P="$P" strace -f -o trace -e trace=openat,pread64 "${tool[@]}" --check --verbose -j 2 \
  /proc/self/environ >out 2>err || fail "the environment's packet failed"
read_at_offsets /proc/self/environ && fail "/proc/self/environ read at offsets"
[ "$(cat out)" = "/proc/self/environ:1: OK" ] || fail "the environment's packet: $(cat out)"
exit "$failed"
