#!/usr/bin/env bash
# The portable zip: one folder named after the package's version holding the two programs
# (the dialog and hj212crc) and the licence (LICENSE with Windows line ends), and the programs
# need only DLLs that every Windows system has (no MinGW run-time beside them).
#   tests/package/windows_zip.sh ZIP VERSION
set -euo pipefail
zip=$(realpath "$1")
version=$2

fail() {
  echo "windows_zip: $*" >&2
  exit 1
}

folder="Hj212Check-$version-win64"
programs=("$folder/Hj212CheckTool.exe" "$folder/hj212crc.exe")
listing=$(cmake -E tar tf "$zip")
[ "$listing" = "${programs[0]}"$'\n'"$folder/LICENSE.txt"$'\n'"${programs[1]}" ] ||
  fail "the zip holds $listing, not the programs and LICENSE.txt alone"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
sed 's/$/\r/' "$(dirname "$0")/../../LICENSE" | cmp - "$work/$folder/LICENSE.txt" ||
  fail "LICENSE.txt is not LICENSE with CR LF line ends"
for exe in "${programs[@]}"; do
  x86_64-w64-mingw32-objdump -p "$work/$exe" | sed -n 's/^\tDLL Name: //p' | while read -r dll; do
    case ${dll^^} in
      # and Winsock, which hj212crc's receiver (--listen) uses, and ntdll, whose NtReadFile its
      # threads read with
      KERNEL32.DLL | USER32.DLL | GDI32.DLL | COMCTL32.DLL | MSVCRT.DLL | WS2_32.DLL | MSWSOCK.DLL | \
        NTDLL.DLL) ;;
      *) fail "$(basename "$exe") needs $dll, which Windows does not have" ;;
    esac
  done
done
echo "windows_zip: $(basename "$zip") checked"
