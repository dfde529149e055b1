#!/bin/sh
# The catalog against the sources: po/zh_CN.po is well formed (msgfmt --check), every text the
# sources pass for translation has a translation there, every entry there is still used, and
# each translation holds the same {N} values as its English text. Each fault names the text.
#   catalog_test.sh WORK_DIR
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
po=$root/po/zh_CN.po
work=$1
mkdir -p "$work"
status=0

msgfmt --check -o /dev/null "$po" || status=1
"$root/po/extract-texts" "$work/hj212crc.pot" || exit 1

# msgcmp names the line of an entry's msgstr; the text is the msgid before it.
msgcmp "$po" "$work/hj212crc.pot" >"$work/msgcmp.out" 2>&1
msgid_at() {
  awk -v at="$1" 'NR > at { exit } /^msgid / { text = "" ; keep = 1 } /^msgstr/ { keep = 0 }
    keep { text = text $0 "\n" } END { printf "%s", text }' "$2"
}
while IFS= read -r line; do
  case "$line" in
    *"this message is untranslated"* | *"this message is not used"* | *"is used but not defined"*)
      file=${line%%:*}
      rest=${line#*:}
      number=${rest%%:*}
      problem=${rest#*: }
      printf '%s:\n%s\n' "$problem" "$(msgid_at "$number" "$file")"
      status=1
      ;;
  esac
done <"$work/msgcmp.out"

# The values of a text, {1} to {9}, in order of their number.
msgexec --input="$po" sh -c '
  values() { grep -o "{[1-9]}" | sort -u | tr -d "\n"; }
  english=$(printf "%s" "$MSGEXEC_MSGID" | values)
  translated=$(values)
  [ "$english" = "$translated" ] || printf "values %s in the translation of \"%s\", %s in it\n" \
    "${translated:-none}" "$MSGEXEC_MSGID" "${english:-none}"
' >"$work/values.out" || status=1
if [ -s "$work/values.out" ]; then
  cat "$work/values.out"
  status=1
fi
exit $status
