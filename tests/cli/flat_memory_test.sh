#!/usr/bin/env bash
# Memory does not grow with the number of reports nor with the length of the file name: each
# report goes out once standard output has gathered enough, not after the whole read. The input
# is 1 MiB of bad headers under a path of 3,800 bytes, which held some 240 MiB at once when the
# reports of a read were kept until its end; the limit on the address space is several times
# what the tool needs.
. "$(dirname "$0")/script_test.sh"
path=$dir
while [ ${#path} -lt 3800 ]; do path=$path/$(printf 'd%.0s' {1..250}); done
mkdir -p "$path"
log=$path/platform.log
head -c $((512 * 1024)) /dev/zero | tr '\0' '#' | sed 's/##/##00/g' >"$log"  # "##00" repeated
status=0
(ulimit -v $((64 * 1024)) && exec "${tool[@]}" --check "$log") >/dev/null 2>"$dir/err" || status=$?
summary=$(tail -n 1 "$dir/err")
if [ "$status" -ne 1 ] || [ "$summary" != "hj212crc: 262144 packets checked, 262144 failed" ]; then
  fail "exit status $status: $(tail -n 3 "$dir/err")"
fi
# --explain writes several lines for each of those packets, --json a long one.
for mode in "--explain" "--check --json"; do
  status=0
  # shellcheck disable=SC2086 # the mode's words
  (ulimit -v $((64 * 1024)) && exec "${tool[@]}" $mode "$log") >/dev/null 2>"$dir/err" || status=$?
  [ "$status" -eq 1 ] || fail "$mode: exit status $status: $(tail -n 3 "$dir/err")"
done
exit "$failed"
