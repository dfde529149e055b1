#!/usr/bin/env bash
# The desktop program's manual page reads right whatever the locale: man writes UTF-8, Latin-1
# or, in the C locale (root's on a minimal system), ASCII, where troff dropped the Chinese
# button names with a warning for each character. Each device renders the page without a
# warning and names the two buttons and the result field.
# The Chinese page is shown in a zh_CN locale, which is UTF-8: there it renders without a
# warning, measured as man measures Chinese (in a UTF-8 locale, two columns a character).
#   manual_page_test.sh [--chinese] PAGE
set -euo pipefail
cases='utf8 计算,CRC结果,退出
latin1 Jisuan [compute],CRC jieguo [CRC result],Tuichu [exit]
ascii Jisuan [compute],CRC jieguo [CRC result],Tuichu [exit]'
if [ "$1" = --chinese ]; then
  cases='utf8 计算,CRC结果,退出,hj212crc'
  export LC_ALL=C.UTF-8
  shift
fi
page=$1
failed=0
while read -r device names; do
  warnings=$(groff -k -Kutf-8 -man -ww -z -T"$device" "$page" 2>&1)
  [ -z "$warnings" ] || {
    echo "manual_page_test: -T$device warns: $warnings"
    failed=1
  }
  # Bold and underlined text is overstruck: character, backspace, character.
  text=$(groff -k -Kutf-8 -man -T"$device" "$page" 2>/dev/null | sed 's/.\x08//g' | tr -s ' \n' ' ')
  IFS=, read -ra wanted <<<"$names"
  for name in "${wanted[@]}"; do
    grep -qF "$name" <<<"$text" || {
      echo "manual_page_test: -T$device does not name \"$name\""
      failed=1
    }
  done
done <<<"$cases"
exit "$failed"
