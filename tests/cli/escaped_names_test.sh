#!/usr/bin/env bash
# A file name holding a line break, another control character or a backslash is written as
# sha256sum writes it, in every line that names the file: the name is marked by a backslash
# before it and those characters are escaped, so each line names one file and no name can forge
# another line or rewrite the terminal.
. "$(dirname "$0")/script_test.sh"

# Compares standard output and standard error, together, of the command after the expected text.
expect() {
  local expected=$1 actual
  shift
  actual=$("$@" 2>&1) || true
  [ "$actual" = "$expected" ] ||
    fail "$(printf '%q ' "$@")"$'\n'"got:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
}

printf abc >$'a\nb'
printf abc >'a\b'
printf abc >'plain'
expect '\D701  a\nb
\D701  a\\b
D701  plain' "${tool[@]}" $'a\nb' 'a\b' plain

# A name made to look like a report of its own.
forged=$'evil\nplatform.log:7: OK\nx'
printf '##0003abcD702\r\n' >"$forged"
expect '\evil\nplatform.log:7: OK\nx:1: check value D702, computed D701
hj212crc: 1 packet checked, 1 failed' "${tool[@]}" --check --verbose "$forged"
expect '\evil\nplatform.log:7: OK\nx:1: check value D702, computed D701' \
  sh -c '"$0" --explain "$1" | head -n 1' "${tool[@]}" "$forged"
# In JSON the name is one string as it is, in JSON's own escapes, never a line of its own.
expect '{"file":"evil\nplatform.log:7: OK\nx","line":1,"status":"failed",' \
  sh -c '"$0" --check --json "$1" 2>/dev/null | sed "s/\"reason\".*//"' "${tool[@]}" "$forged"
expect '{"file":"a\\b","status":"failed","reason":"no packets found","fault":"no-packets"}' \
  sh -c '"$0" --explain --json "$1"' "${tool[@]}" 'a\b'
# Control characters would rewrite the terminal: ESC and BEL are escaped as a line break is.
printf abc >$'ctl\e[31mred\a'
expect '\D701  ctl\x1B[31mred\x07' "${tool[@]}" $'ctl\e[31mred\a'
expect '\ctl\x1B[31mred\x07: no packets found' \
  sh -c '"$0" --check "$1" 2>/dev/null' "${tool[@]}" $'ctl\e[31mred\a'
expect '{"file":"ctl\u001b[31mred\u0007","status":"failed","reason":"no packets found","fault":"no-packets"}' \
  sh -c '"$0" --check --json "$1" 2>/dev/null' "${tool[@]}" $'ctl\e[31mred\a'
expect '\a\nb: no packets found
hj212crc: 0 packets checked, 0 failed, 1 input without packets' "${tool[@]}" --check $'a\nb'
printf '##1100%01100dEF41\r\n' 0 >$'long\r'
expect '\long\r:1: warning: data segment of 1100 bytes is over the limit of 1024
\long\r:1: OK
hj212crc: 1 packet checked, 0 failed, 1 warning' "${tool[@]}" --check --verbose $'long\r'
expect 'hj212crc: \no\nsuch: No such file or directory' "${tool[@]}" $'no\nsuch'
expect 'hj212crc: \no\\such: No such file or directory
hj212crc: 0 packets checked, 0 failed' "${tool[@]}" --check 'no\such'
printf '%01100d\n' 0 >$'wide\nlines'
expect '\wide\nlines:1: warning: data segment of 1100 bytes is over the limit of 1024' \
  sh -c '"$0" --frame "$1" >/dev/null' "${tool[@]}" $'wide\nlines'
exit "$failed"
