#!/usr/bin/env bash
# The packaged desktop program on a system whose only font came with fontconfig (DejaVu, as
# on a fresh Debian root), before and after the font the package depends on is installed
# there. Before, every label, button and title was a row of empty boxes; after, the dialog
# shows its Chinese exactly as on this machine, whose fonts include that one. Each run is a
# screenshot of the window on an X server of its own; a fontconfig configuration of the
# test's own stands for the root's fonts, with the system's rendering settings.
#   tests/package/cjk_font.sh ROOT WORK_DIR FONT_PACKAGE...
#     ROOT: the unpacked package; FONT_PACKAGE: the alternatives of its font dependency, the
#     first installed here is the one installed into the root
set -euo pipefail
root_fs=$(realpath "$1")
work=$(realpath -m "$2")
shift 2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib/xvfb.sh"

fail() {
  echo "cjk_font: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/home"
font_files=()
for package in "$@"; do
  if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ]; then
    mapfile -t font_files < <(dpkg -L "$package" | grep -E '\.(ttf|ttc|otf)$')
    break
  fi
done
[ ${#font_files[@]} -gt 0 ] || fail "none of $* is installed here"
latin=$(fc-match -f '%{file}' 'DejaVu Sans')

fonts_of() {  # NAME FILE...: a fontconfig configuration whose only fonts are the files
  local name=$1
  shift
  mkdir -p "$work/$name/fonts"
  cp "$@" "$work/$name/fonts/"
  cat >"$work/$name/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/$name/fonts</dir>
  <cachedir>$work/$name/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
}
fonts_of fresh "$latin"
fonts_of installed "$latin" "${font_files[@]}"

xvfb_start 800x400
trap 'kill "$xvfb" 2>/dev/null || true' EXIT

shot() {  # NAME [FONTCONFIG_FILE]: the window's picture as NAME.png
  local program dialog=
  env HOME="$work/home" QT_QPA_PLATFORM=xcb ${2:+FONTCONFIG_FILE="$2"} \
    "$root_fs/usr/bin/hj212-check-tool" >"$work/$1.log" 2>&1 &
  program=$!
  for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --name '^CRC' 2>/dev/null | head -1 || true)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "no window with $1 fonts (see $work/$1.log)"
  sleep 1
  import -window "$dialog" "$work/$1.png"
  kill "$program"
  wait "$program" || true
}
shot system
shot fresh "$work/fresh/fonts.conf"
shot installed "$work/installed/fonts.conf"

differing() {  # A B: the number of pixels that differ
  compare -metric AE "$work/$1.png" "$work/$2.png" /dev/null 2>&1 || true
}
[ "$(differing fresh system)" != 0 ] ||
  fail "without a Chinese font the dialog looks as with one: the test cannot tell"
[ "$(differing installed system)" = 0 ] ||
  fail "with $(basename "${font_files[0]}") alone the dialog differs from this machine's (see $work/*.png)"
echo "cjk_font: the dialog shows its Chinese with ${font_files[*]##*/}"
