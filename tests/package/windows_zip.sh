#!/usr/bin/env bash
# The portable zip: one folder named after the package's version holding the program and the
# licence (LICENSE with Windows line ends), and the program needs only DLLs that every Windows
# system has (no MinGW run-time beside it).
#   tests/package/windows_zip.sh ZIP VERSION
set -euo pipefail
zip=$(realpath "$1")
version=$2

fail() {
  echo "windows_zip: $*" >&2
  exit 1
}

folder="Hj212Check-$version-win64"
exe="$folder/Hj212CheckTool.exe"
listing=$(cmake -E tar tf "$zip")
[ "$listing" = "$exe"$'\n'"$folder/LICENSE.txt" ] ||
  fail "the zip holds $listing, not the program and LICENSE.txt alone"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
sed 's/$/\r/' "$(dirname "$0")/../../LICENSE" | cmp - "$work/$folder/LICENSE.txt" ||
  fail "LICENSE.txt is not LICENSE with CR LF line ends"
x86_64-w64-mingw32-objdump -p "$work/$exe" | sed -n 's/^\tDLL Name: //p' | while read -r dll; do
  case ${dll^^} in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | COMCTL32.DLL | MSVCRT.DLL) ;;
    *) fail "the program needs $dll, which Windows does not have" ;;
  esac
done
echo "windows_zip: $(basename "$zip") checked"
