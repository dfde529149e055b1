#!/usr/bin/env bash
# The release files' test looks for the folders of the source and the build in the files as
# paths: from a checkout at /src it failed on the MinGW run-time's own source names
# (".../winpthreads/src/rwlock.c"), which every Windows exe holds.
#   names_folder_test.sh ROOT WORK_DIR
set -euo pipefail
root=$1
work=$2
. "$root/tests/package/names_folder.sh"
failed=0
rm -rf "$work"
mkdir -p "$work"

# EXPECTED FOLDER TEXT: a file holding TEXT between NUL bytes names FOLDER, or not.
while IFS='|' read -r expected folder text; do
  printf '\0%s\0' "$text" >"$work/file"
  if files_naming "$folder" "$work/file" >/dev/null; then got=names; else got=none; fi
  [ "$got" = "$expected" ] || {
    echo "names_folder_test: $folder in '$text': $got, not $expected"
    failed=1
  }
done <<'CASES'
names|/src|/src
names|/src|/src/ui/check_tool_dlg.cpp
names|/src|-ffile-prefix-map=/src=.
names|/src|"/src"
names|/work/a b|cd /work/a b/build
names|/work/a.b|/work/a.b/x
none|/src|./mingw-w64-libraries/winpthreads/src/rwlock.c
none|/src|/srcs/x
none|/src|/src.old
none|/work/a.b|/work/axb/x
none|/src|
CASES

# The run-time library itself, which the Windows exes link.
runtime=/usr/x86_64-w64-mingw32/lib/libwinpthread.a
if [ -f "$runtime" ] && files_naming /src "$runtime" >/dev/null; then
  echo "names_folder_test: /src is named by $runtime"
  failed=1
fi
exit "$failed"
