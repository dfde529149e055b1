#!/usr/bin/env bash
# The shapes of input that once made the scanner slow, or that would if it did the work of one
# packet again for the next: each a few bytes repeated. Writes one file of SIZE bytes for each
# shape (or the NAMEs given) into DIR, named after it; with --names, lists the names. The fuzz
# target's seed corpus and the benchmark of hostile input (bench/hostile_input_speed.sh) are
# made from this one list.
#   tests/check/hostile_shapes.sh DIR SIZE [NAME...]
#   tests/check/hostile_shapes.sh --names
set -euo pipefail

# Name, then the bytes repeated.
shapes=(
  bare-headers '##9999'                  # each declares a long segment holding the ones after
  bare-headers-odd '##9999x'             # the same, the headers not six bytes apart
  bare-header-lines $'##9999\n'          # the same, each on a line of its own
  headers-every-8 '##0010ab'             # short segments that run into the next header
  crowded-headers '##1024##'             # runs of four '#' between the length fields
  empty-segments '##0000'                # a header every six bytes, no data
  bad-headers '## '                      # "##" every three bytes, no length field
  hash-run '#'                           # one run of '#' as long as the input
  short-hash-runs $'###\n'               # a run of three on every line
  lone-hashes '#a'                       # a '#' every other byte
  damaged-packets $'##0004abcd0000\r\n'  # every packet fails
  hashes-in-data $'##0005a##bc6840\n'    # a "##" in every packet's data, and a bare LF
  long-line 'a'                          # one line without a header
)

# Writes `size` bytes of the pattern $1 repeated, in blocks of 64 KiB or more.
repeat() {
  awk -v pattern="$1" -v size="$size" 'BEGIN {
    block = pattern
    while (length(block) < 65536) block = block block
    for (left = size; left > length(block); left -= length(block)) printf "%s", block
    printf "%s", substr(block, 1, left)
  }'
}

if [ "$1" = --names ]; then
  for ((i = 0; i < ${#shapes[@]}; i += 2)); do echo "${shapes[i]}"; done
  exit 0
fi
dir=$1
size=$2
shift 2
wanted=" $* "
for ((i = 0; i < ${#shapes[@]}; i += 2)); do
  name=${shapes[i]}
  if [ $# -eq 0 ] || [[ $wanted == *" $name "* ]]; then
    repeat "${shapes[i + 1]}" >"$dir/$name"
  fi
done
