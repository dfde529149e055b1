#!/usr/bin/env bash
# scripts/run --windows starts the program under the locale that gives Wine code page 936
# unless the user's own locale names a language: on a C.UTF-8 machine it used to get 1252,
# which clipped "CRC结果" and refused every Chinese character.
#   desktop_locale_test.sh ROOT
set -euo pipefail
root=$1
failed=0

# The locale that sets the character type, as Wine reads it, after the program's start-up
# under only the environment given.
effective() {
  env -i "$@" bash -c '. "$0/scripts/lib/windows.sh"; wine_desktop_locale
    echo "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}"' "$root" 2>/dev/null
}

while read -r expected environment; do
  # shellcheck disable=SC2086
  got=$(effective $environment)
  [ "$got" = "$expected" ] || {
    echo "desktop_locale_test: under '$environment': $got, not $expected"
    failed=1
  }
done <<'CASES'
zh_CN.UTF-8 HOME=/
zh_CN.UTF-8 LANG=C.UTF-8
zh_CN.UTF-8 LANG=C
zh_CN.UTF-8 LC_ALL=POSIX LANG=de_DE.UTF-8
zh_CN.UTF-8 LC_ALL= LC_CTYPE= LANG=
de_DE.UTF-8 LANG=de_DE.UTF-8
ja_JP.UTF-8 LC_CTYPE=ja_JP.UTF-8 LANG=C.UTF-8
en_US.UTF-8 LC_ALL=en_US.UTF-8
zh_TW.BIG5 LC_ALL= LANG=zh_TW.BIG5
CASES
exit "$failed"
