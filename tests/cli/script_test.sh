# Sourced by the shell tests of hj212crc, which are given the built tool's command (under Wine,
# wine64 and the exe): sets the array $tool, works in a temporary directory $dir that goes when
# the test ends, and offers fail, which reports and marks the test failed. A test ends with:
# exit "$failed".
set -euo pipefail
tool=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
failed=0
fail() {
  echo "$(basename "$0" .sh): $*"
  failed=1
}
