#!/usr/bin/env bash
# The web page's tests: builds the page (emcmake, the preset "web"), installs the pinned test
# driver (package-lock.json) into BUILD_DIR/web-driver and runs every test in Debian's Chromium,
# headless, with node --test. Needs the native build's hj212crc and make_packet_log, which the
# page is compared with.
#   tests/web/run.sh BUILD_DIR [node --test options and test files, instead of every test]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "$1")
shift

# Debian's emscripten runs its tools in node, which looks in /usr/share/nodejs only when told.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" --preset web -B "$build/web" >/dev/null
cmake --build "$build/web" -j "$(nproc)"
export WEB_TEST_DRIVER=$build/web-driver
"$root/tests/web/install_driver.sh" "$WEB_TEST_DRIVER"

export HJ212_PAGE=$build/web/web/hj212-check.html
export HJ212CRC=$build/native/cli/hj212crc
export MAKE_PACKET_LOG=$build/native/bench/make_packet_log
export WEB_TEST_DIR=$build/web-tests
cd "$root/tests/web"
if [ $# -eq 0 ]; then set -- ./*.test.mjs; fi
node --test "$@"
