#!/usr/bin/env bash
# A file name holding a line break or a backslash is written as sha256sum writes it: the line
# starts with a backslash and those characters are escaped, so each value stays one line.
set -euo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf abc >$'a\nb'
printf abc >'a\b'
printf abc >'plain'
expected='\D701  a\nb
\D701  a\\b
D701  plain'
actual=$("$tool" $'a\nb' 'a\b' plain)
if [ "$actual" != "$expected" ]; then
  printf 'got:\n%s\nexpected:\n%s\n' "$actual" "$expected"
  exit 1
fi
