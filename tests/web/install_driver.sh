#!/usr/bin/env bash
# Installs the web tests' pinned driver (package.json and package-lock.json here) into DIR, a
# directory of the build tree, so that nothing is written into the sources; browser.mjs loads it
# from the directory WEB_TEST_DRIVER names. The two files are copied afresh each time, so the
# install is always that of the pin here.
#   tests/web/install_driver.sh DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
cp "$here/package.json" "$here/package-lock.json" "$1/"
(cd "$1" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
