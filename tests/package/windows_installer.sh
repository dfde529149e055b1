#!/usr/bin/env bash
# The Windows installer, under Wine in a fresh prefix: a silent install (/S) puts the program,
# its Start-menu entry and its uninstall entry in place, the entry and the program (its version
# resource and manifest) with the package's version; the installed program starts (its window
# appears) and ends when the window is closed; the silent uninstaller takes it all away again.
#   tests/package/windows_installer.sh INSTALLER WINDOW_PROBE VERSION WORK_DIR
set -euo pipefail
installer=$(realpath "$1")
probe=$(realpath "$2")
version=$3
work=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib/windows.sh"

# Wine turns the command line into UTF-16 with the locale's character set; there is no
# glibc zh_CN locale here, so only a UTF-8 locale that exists passes the caption through.
export LC_ALL=C.UTF-8

fail() {
  echo "windows_installer: $*" >&2
  exit 1
}

wait_gone() {  # PATH: the uninstaller works from a copy of itself that it starts and leaves
  for _ in $(seq 300); do
    [ -e "$1" ] || return 0
    sleep 0.1
  done
  fail "still there after the uninstaller: $1"
}

uninstall_entry() {  # prints the uninstall entry's values, nothing if there is none
  local key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hj212Check'
  "$wine64" regedit /E 'C:\entry.reg' "$key" >/dev/null 2>&1
  [ -f "$WINEPREFIX/drive_c/entry.reg" ] || return 0
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r'
  rm "$WINEPREFIX/drive_c/entry.reg"
}

rm -rf "$work"
mkdir -p "$work"
trap wine_stop EXIT
wine_start "$work" tests

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Hj212Check"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/CRC校验工具"

echo "installing silently"
"$wine64" "$installer" /S
[ -f "$folder/Hj212CheckTool.exe" ] || fail "no program in $folder"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller in $folder"
[ -f "$menu/CRC校验工具.lnk" ] || fail "no Start-menu entry in $menu"
grep -qaF 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' "$menu/CRC校验工具.lnk" ||
  fail "the Start-menu entry does not point at the program"
entry=$(uninstall_entry)
for line in '"DisplayName"="HJ/T212 校验工具"' "\"DisplayVersion\"=\"$version\"" \
  '"UninstallString"="\"C:\\Program Files\\Hj212Check\\Uninstall.exe\""'; do
  grep -qxF "$line" <<<"$entry" || fail "the uninstall entry lacks $line: $entry"
done
resources=$(x86_64-w64-mingw32-windres -i "$folder/Hj212CheckTool.exe" -O rc)
grep -qF "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" ||
  fail "the program's VERSIONINFO is not $version"
grep -qF "name=\"\"Velquor.Hj212CheckTool\"\" version=\"\"$version.0\"\"" <<<"$resources" ||
  fail "the program's manifest is not of version $version.0"

echo "starting the installed program"
"$wine64" 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' &
program=$!
started=$("$wine64" "$probe" "CRC校验工具" | tr -d '\r') || fail "the program's window did not appear"
[ "$started" = 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' ] ||
  fail "the window belongs to $started"
wait "$program"

echo "uninstalling silently"
"$wine64" 'C:\Program Files\Hj212Check\Uninstall.exe' /S
wait_gone "$folder"
wait_gone "$menu"
entry=$(uninstall_entry)
[ -z "$entry" ] || fail "the uninstall entry is still there: $entry"
echo "windows_installer: installed, started, uninstalled"
