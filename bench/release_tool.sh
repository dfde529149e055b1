# Sourced by the benchmark scripts: builds hj212crc and the log generator in the benchmarks'
# Release tree and sets $root, $build and $tool, and makes the temporary directory $tmp, which
# goes when the script ends.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${HJ212_BUILD_DIR:-$root/build}/bench
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHJ212_BENCH=ON \
  -DHJ212_TESTS=OFF >/dev/null
cmake --build "$build" --target hj212crc make_packet_log >/dev/null
tool=$build/cli/hj212crc
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
