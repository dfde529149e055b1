#!/usr/bin/env bash
# The Windows installer, under Wine in a fresh prefix. Its first page is the licence, in
# Simplified Chinese on a Simplified-Chinese system (code page 936) and in English on an
# English one. A silent install (/S) puts the programs, the Start-menu entry and the uninstall
# entry in place, the entry and the dialog program (its version resource and manifest) with the
# package's version, and leaves the user's PATH alone; the installed program starts (its
# window appears) and ends when the window is closed. Installed again over it with
# /ADDTOPATH, hj212crc's folder joins the user's PATH and hj212crc runs by its name alone. The
# silent uninstaller, run in place and waited for, takes it all away again, the folder from
# the PATH too. Nothing the test started outlives it, nor writes into the home.
#   tests/package/windows_installer.sh INSTALLER WINDOW_PROBE VERSION WORK_DIR
set -euo pipefail
installer=$(realpath "$1")
probe=$(realpath "$2")
version=$3
work=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib/windows.sh"
. "$root/tests/package/leftovers.sh"

# Wine turns the command line into UTF-16 with the locale's character set; there is no
# glibc zh_CN locale here, so only a UTF-8 locale that exists passes the caption through.
export LC_ALL=C.UTF-8

fail() {
  echo "windows_installer: $*" >&2
  exit 1
}

uninstall_entry() {  # prints the uninstall entry's values, nothing if there is none
  local key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Hj212Check'
  "$wine64" regedit /E 'C:\entry.reg' "$key" >/dev/null 2>&1
  [ -f "$WINEPREFIX/drive_c/entry.reg" ] || return 0
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/entry.reg" | tr -d '\r'
  rm "$WINEPREFIX/drive_c/entry.reg"
}

user_path() {  # prints the user's PATH as the registry holds it, nothing if it has none
  "$wine64" reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *Path *REG_[A-Z_]*SZ *//p'
}

copyright=$(grep -m 1 '^Copyright ' "$root/LICENSE")

# LOCALE CAPTION TEXT...: started under that locale, the installer shows the licence and
# those texts in a window with that caption (MUI leaves a space where a page's subcaption
# would be), and ends as cancelled when the window is closed.
first_page_says() {
  local locale=$1 caption=$2 shown status=0
  shift 2
  LC_ALL=$locale "$wine64" "$installer" &
  local started=$!
  shown=$("$wine64" "$probe" --texts "$caption" | tr -d '\r') ||
    fail "no installer window \"$caption\" under $locale"
  wait "$started" || status=$?
  [ "$status" -eq 1 ] || fail "the installer closed under $locale ended with $status, not 1"
  for text in "$@" "MIT License" "$copyright"; do
    grep -qxF "$text" <<<"$shown" || fail "the first page under $locale lacks \"$text\": $shown"
  done
}

rm -rf "$work"
mkdir -p "$work/home"
# A home of the test's own, which nothing may write into: Wine's menu builder put a desktop
# entry, a menu file and icons for the Start-menu entry into the user's.
export HOME=$work/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
trap wine_stop EXIT
wine_start "$work" tests

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Hj212Check"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/CRC校验工具"

echo "the first page in Chinese and in English"
first_page_says zh_CN.UTF-8 "CRC校验工具 安装 " "许可证协议" "我接受(&I)" "取消(&C)"
first_page_says C.UTF-8 "CRC校验工具 Setup " "License Agreement" "I &Agree" "Cancel"

echo "installing silently"
"$wine64" reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\Tools' /f >/dev/null 2>&1
"$wine64" "$installer" /S
for file in Hj212CheckTool.exe hj212crc.exe LICENSE.txt Uninstall.exe; do
  [ -f "$folder/$file" ] || fail "no $file in $folder"
done
[ "$(user_path)" = 'C:\Tools' ] || fail "the user's PATH became $(user_path) without /ADDTOPATH"
[ -f "$menu/CRC校验工具.lnk" ] || fail "no Start-menu entry in $menu"
grep -qaF 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' "$menu/CRC校验工具.lnk" ||
  fail "the Start-menu entry does not point at the program"
entry=$(uninstall_entry)
for line in '"DisplayName"="HJ/T212 校验工具"' "\"DisplayVersion\"=\"$version\"" \
  '"UninstallString"="\"C:\\Program Files\\Hj212Check\\Uninstall.exe\""'; do
  grep -qxF "$line" <<<"$entry" || fail "the uninstall entry lacks $line: $entry"
done
for program in Hj212CheckTool.exe hj212crc.exe; do
  resources=$(x86_64-w64-mingw32-windres -i "$folder/$program" -O rc)
  grep -qF "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" ||
    fail "$program's VERSIONINFO is not $version"
  grep -qF "VALUE \"LegalCopyright\", \"$copyright\"" <<<"$resources" ||
    fail "$program's VERSIONINFO lacks LICENSE's \"$copyright\""
done
resources=$(x86_64-w64-mingw32-windres -i "$folder/Hj212CheckTool.exe" -O rc)
grep -qF "name=\"\"Velquor.Hj212CheckTool\"\" version=\"\"$version.0\"\"" <<<"$resources" ||
  fail "the program's manifest is not of version $version.0"

echo "starting the installed program"
"$wine64" 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' &
program=$!
started=$("$wine64" "$probe" "CRC校验工具" | tr -d '\r') || fail "the program's window did not appear"
[ "$started" = 'C:\Program Files\Hj212Check\Hj212CheckTool.exe' ] ||
  fail "the window belongs to $started"
wait "$program"

echo "installing again, with hj212crc's folder on the user's PATH"
"$wine64" "$installer" /S /ADDTOPATH
[ "$(user_path)" = 'C:\Tools;C:\Program Files\Hj212Check' ] ||
  fail "with /ADDTOPATH the user's PATH is $(user_path)"
said=$("$wine64" cmd /c hj212crc --version | tr -d '\r') || fail "hj212crc by its name alone failed"
[ "$said" = "hj212crc $version" ] || fail "hj212crc by its name alone says $said"

echo "uninstalling silently, in place"
# Otherwise the uninstaller copies itself to Temp, starts the copy and ends at once, and
# nothing waits for the copy. NSIS takes its _?= (run in place) only unquoted, and Wine quotes
# an argument with a space: a batch file passes the command line as written, and cmd waits
# for the program it starts.
printf '@"C:\\Program Files\\Hj212Check\\Uninstall.exe" /S _?=C:\\Program Files\\Hj212Check\r\n%s\r\n' \
  '@exit /b %errorlevel%' >"$drive_c/uninstall.bat"
"$wine64" cmd /c 'C:\uninstall.bat' || fail "the uninstaller failed"
# In place it cannot remove itself, nor so its folder.
left=$(ls -A "$folder")
[ "$left" = Uninstall.exe ] || fail "the uninstaller left $left in $folder"
rm -r "$folder"
[ ! -e "$menu" ] || fail "the Start-menu entry is still there: $menu"
entry=$(uninstall_entry)
[ -z "$entry" ] || fail "the uninstall entry is still there: $entry"
[ "$(user_path)" = 'C:\Tools' ] || fail "after uninstalling the user's PATH is $(user_path)"

wine_stop
trap - EXIT
prefix=$WINEPREFIX
unset WINEPREFIX
none_left "WINEPREFIX=$prefix" || fail "these processes of the test's Wine prefix outlived it"
written=$(cd "$HOME" && find . -mindepth 1 ! -type d)
[ -z "$written" ] || fail "Wine wrote into the home: $written"
echo "windows_installer: Chinese and English pages, installed, started, uninstalled"
