# shellcheck shell=bash
# Sourced by the release files' test: whether files name a folder, as a path and not as the
# end of a longer one. Built at /src, the exes hold "/src" where the MinGW run-time names its
# own sources (".../winpthreads/src/rwlock.c"): that is not the folder.
#   files_naming FOLDER PATH...   prints the files under PATH that name FOLDER; true if any do

files_naming() {
  local folder=$1
  shift
  # The folder's bytes, not preceded by a character of a file name or a slash and not followed
  # by one of a file name: "/src" in "/src/ui/x.cpp" and "=/src=.", not in "/a/src" or "/srcs".
  local quoted
  quoted=$(printf '%s' "$folder" | sed 's/[][\\.^$*+?(){}|/]/\\&/g')
  grep -rlaP -e "(?<![[:alnum:]._~+/-])$quoted(?![[:alnum:]._~+-])" "$@"
}
