#!/usr/bin/env bash
# Renders check_tool.svg, the program's one piece of artwork, into check_tool.ico (48, 32 and
# 16 px at 4, 8 and 24 bits per pixel) and, given a folder, into the hicolor PNG sizes too.
# Needs ImageMagick and icotool (Debian: imagemagick, icoutils).
#   ui/res/make_icon.sh [HICOLOR_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {  # size out.png
  convert -background none -density $((72 * $1 / 48)) "$here/check_tool.svg" \
    -resize "$1x$1" "$2"
}

for size in 48 32 16; do
  render "$size" "$work/$size.png"
  # Palette images on white: the 4- and 8-bit entries have no alpha channel to fall back on.
  convert "$work/$size.png" -background white -flatten -colors 256 -type Palette \
    "PNG8:$work/$size-8.png"
  convert "$work/$size.png" -background white -flatten -colors 16 -type Palette \
    "PNG8:$work/$size-4.png"
done
icotool -c -o "$here/check_tool.ico" \
  -b 24 "$work/48.png" "$work/32.png" "$work/16.png" \
  -b 8 "$work/48-8.png" "$work/32-8.png" "$work/16-8.png" \
  -b 4 "$work/48-4.png" "$work/32-4.png" "$work/16-4.png"

if [ $# -ge 1 ]; then
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$1/${size}x${size}/apps"
    render "$size" "$1/${size}x${size}/apps/hj212-check-tool.png"
  done
fi
