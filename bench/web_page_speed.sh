#!/usr/bin/env bash
# The web page's speed and size (bench/web_page_speed.mjs), in Debian's Chromium, against the
# Release build of hj212crc on the same generated log (64 MiB unless a size in MiB is given),
# made in a temporary directory and removed afterwards.
#   bench/web_page_speed.sh [MIB]
set -euo pipefail
mib=${1:-64}
. "$(dirname "$0")/release_tool.sh"

export NODE_PATH=/usr/share/nodejs
web=$build-web
emcmake cmake -S "$root" --preset web -B "$web" >/dev/null
cmake --build "$web" >/dev/null
export WEB_TEST_DRIVER=$web-driver
"$root/tests/web/install_driver.sh" "$WEB_TEST_DRIVER"

log=$tmp/platform.log
"$build/bench/make_packet_log" $((mib * 1024 * 1024)) >"$log"
printf 'machine: %s cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
HJ212_PAGE=$web/web/hj212-check.html node "$root/bench/web_page_speed.mjs" "$tool" "$log" 5
