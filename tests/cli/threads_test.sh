#!/usr/bin/env bash
# --check -j N gives, byte for byte, the standard output, standard error and exit status of
# -j 1: on every fixture, and on logs of a few MiB (more than a round of segments) that mix
# good packets, every kind of damage, text, runs of '#', bare CR and stretches dense with bad
# headers, so that the cuts fall everywhere.
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)  # before script_test.sh changes directory
. "$(dirname "$0")/script_test.sh"

# Compares the runs of the tool with -j 1 and with each other N on the arguments given.
same_as_one_thread() {
  local expected_status=0 status
  "${tool[@]}" -j 1 "$@" >one.out 2>one.err || expected_status=$?
  for jobs in 2 3 8; do
    status=0
    "${tool[@]}" -j "$jobs" "$@" >many.out 2>many.err || status=$?
    cmp -s one.out many.out || fail "-j $jobs $*: standard output differs"
    cmp -s one.err many.err || fail "-j $jobs $*: standard error differs"
    [ "$status" -eq "$expected_status" ] || fail "-j $jobs $*: status $status, not $expected_status"
  done
}

for file in "$fixtures"/*.log "$fixtures"/*.txt; do
  for options in --check "--check --verbose" "--check --strict" "--check --status" \
    "--check --json --verbose"; do
    # shellcheck disable=SC2086
    same_as_one_thread $options "$file"
  done
done
same_as_one_thread --check "$fixtures/good.log" "$fixtures/bad.log" "$fixtures/missing.log"

# A log of about 3 MiB from the fixtures, damaged packets and noise, in random order.
awk -v seed=212 'BEGIN {
  srand(seed)
  for (i = 0; i < 60000; ++i) {
    r = int(rand() * 10)
    if (r == 0) printf "##0005abcD701\r\n"                    # a wrong length
    else if (r == 1) printf "##0003abc0000\r\n"               # a wrong check value
    else if (r == 2) printf "##00##00##0003abcD701\r\n"       # crowded headers
    else if (r == 3) printf "2024-05-01 10:00:00 ##0003abcD7" # cut short before its end
    else if (r == 4) printf "####0003abcD701\r"               # a run of #, no LF
    else if (r == 5) printf "##0985abc"                       # a span over what follows
    else printf "2024-05-01 10:00:00 recv ##0003abcD701\r\n"
  }
}' >mixed.log
cat "$fixtures"/*.log >>mixed.log
head -c $((1024 * 1024)) /dev/zero | tr '\0' '#' | sed 's/##/##00/g' >>mixed.log
cat "$fixtures"/good.log >>mixed.log
for options in --check "--check --verbose" "--check --strict" "--check --json"; do
  # shellcheck disable=SC2086
  same_as_one_thread $options mixed.log
done

# Standard input streams on one thread whatever -j says.
"${tool[@]}" --check --verbose -j 4 - <mixed.log >pipe.out 2>/dev/null || true
"${tool[@]}" --check --verbose -j 1 mixed.log >file.out 2>/dev/null || true
sed 's/^mixed\.log:/-:/' file.out | cmp -s - pipe.out || fail "-j 4 on standard input differs"
exit "$failed"
