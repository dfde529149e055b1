#!/usr/bin/env bash
# Renders the program's artwork into check_tool.ico and, given a folder, into the hicolor PNG
# sizes too. check_tool.svg is the mark on a 48-unit grid; check_tool_16.svg, _20 and _24 are
# the same mark drawn for 16, 20 and 24 px, where a scaled-down image blurs.
# The icon holds
#   32 bits with alpha at 16, 20, 24, 32, 40, 48 and 64 px, and 256 px as a PNG: the title
#     bar, the taskbar and Explorer at 100 to 200 % scaling;
#   24, 8 and 4 bits at 48, 32 and 16 px: displays of fewer colours.
# Needs rsvg-convert, ImageMagick and icotool (Debian: librsvg2-bin, imagemagick, icoutils).
#   ui/res/make_icon.sh [HICOLOR_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {  # size out.png
  local artwork=check_tool.svg
  case $1 in
    16 | 20 | 24) artwork=check_tool_$1.svg ;;
    40) artwork=check_tool_20.svg ;;  # doubled, its edges stay on whole pixels
  esac
  rsvg-convert -w "$1" -h "$1" -o "$2" "$here/$artwork"
}

alpha=()
for size in 16 20 24 32 40 48 64; do
  render "$size" "$work/$size.png"
  alpha+=("$work/$size.png")
done
render 256 "$work/256.png"
for size in 48 32 16; do
  # The classic entries have a mask only: each pixel opaque or clear. icotool makes the mask
  # of a palette image from its transparent palette entry, so the 4- and 8-bit images keep
  # one; flattened, they were opaque squares.
  convert "$work/$size.png" -channel A -threshold 50% +channel "$work/$size-mask.png"
  convert "$work/$size-mask.png" "PNG32:$work/$size-24.png"
  convert "$work/$size-mask.png" -colors 256 -type PaletteAlpha "PNG8:$work/$size-8.png"
  convert "$work/$size-mask.png" -colors 16 -type PaletteAlpha "PNG8:$work/$size-4.png"
done
icotool -c -o "$here/check_tool.ico" \
  -b 32 "${alpha[@]}" -r "$work/256.png" \
  -b 24 "$work/48-24.png" "$work/32-24.png" "$work/16-24.png" \
  -b 8 "$work/48-8.png" "$work/32-8.png" "$work/16-8.png" \
  -b 4 "$work/48-4.png" "$work/32-4.png" "$work/16-4.png"

if [ $# -ge 1 ]; then
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$1/${size}x${size}/apps"
    if [ "$size" = 22 ]; then
      # The 20 px drawing with a pixel of border: sharper than the large mark at 22 px.
      render 20 "$work/20.png"
      convert "$work/20.png" -background none -gravity center -extent 22x22 \
        "PNG32:$1/22x22/apps/hj212-check-tool.png"
    else
      render "$size" "$1/${size}x${size}/apps/hj212-check-tool.png"
    fi
  done
fi
