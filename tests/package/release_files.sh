#!/usr/bin/env bash
# The release files as a whole: SHA256SUMS lists every other file and verifies them; the
# files of the Debian package and of the zip are in sorted order (CPack writes the package's
# control members in an order of its own), and none of them names the folder it was built
# in; scripts/package, run again on a copy of the tree in another folder with the same commit
# time, makes the same bytes in every file; and in that copy, configuring stops when
# CHANGES.md names a version other than project()'s, and the README's check fails when the
# README does.
#   tests/package/release_files.sh PACKAGES_DIR WORK_DIR
set -euo pipefail
packages=$(realpath "$1")
work=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/package/names_folder.sh"

fail() {
  echo "release_files: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/unpacked"
cd "$packages"

listed=$(sed 's/^[0-9a-f]\{64\}  //' SHA256SUMS)
others=$(find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
[ "$listed" = "$others" ] || fail "SHA256SUMS lists $listed, not $others"
sha256sum --check --strict --quiet SHA256SUMS || fail "a checksum does not match"

in_order() {  # WHAT: standard input, a listing, is in byte order
  LC_ALL=C sort -c || fail "the entries of $1 are not in sorted order"
}
deb=$(ls ./*.deb)
zip=$(ls ./*.zip)
ar t "$deb" | tr '\n' ' ' | grep -qx 'debian-binary control.tar.gz data.tar.gz ' ||
  fail "$deb's members are $(ar t "$deb")"
dpkg-deb --fsys-tarfile "$deb" | tar t | in_order "$deb's data.tar"
cmake -E tar tf "$zip" | in_order "$zip"
dpkg-deb -x "$deb" "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$packages/$zip")
build=$(dirname "$packages")
if files_naming "$root" "$work/unpacked" || files_naming "$build" "$work/unpacked"; then
  fail "the files above name the folder of the source ($root) or of the build ($build)"
fi

# Another folder, the same files and the same time: the tree as scripts/package saw it (with
# any change not committed yet), its time the commit's.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
mkdir "$work/source"
git -C "$root" ls-files -z --cached --others --exclude-standard |
  tar -C "$root" --null -T - --ignore-failed-read --warning=no-failed-read -c |
  tar -C "$work/source" -x
SOURCE_DATE_EPOCH=$epoch HJ212_BUILD_DIR="$work/build" "$work/source/scripts/package" \
  >"$work/package.log" 2>&1 || fail "the second scripts/package failed: see $work/package.log"
differ=()
for file in *; do
  cmp -s "$file" "$work/build/packages/$file" || differ+=("$file")
done
[ ${#differ[@]} -eq 0 ] || fail "the second run made other bytes in ${differ[*]}"

# One version everywhere: configuring stops when CHANGES.md names another than project().
# FILE SED_SCRIPT MESSAGE: the copy's FILE changed so stops it with MESSAGE.
stops_configure() {
  local file=$work/source/$1
  cp "$file" "$file.kept"
  sed -i "$2" "$file"
  cmp -s "$file" "$file.kept" && fail "\"$2\" changes nothing in $1"
  if cmake -S "$work/source" -B "$work/configure" -G Ninja -DHJ212_TESTS=OFF \
    >"$work/configure.log" 2>&1; then
    fail "configuring went on with $1 changed by \"$2\""
  fi
  grep -qF "$3" "$work/configure.log" || fail "configuring stopped without \"$3\": $work/configure.log"
  mv "$file.kept" "$file"
  rm -rf "$work/configure"
}
# The README's versions are a test's to check (release.ReadmeNamesTheCurrentVersion), not the
# configuration's: SED_SCRIPT changes the copy's README so that the check fails.
readme_check_fails() {
  local readme=$work/source/README.md version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$work/build/package-linux/CMakeCache.txt")
  sed "$1" "$readme" >"$work/README.changed"
  cmp -s "$readme" "$work/README.changed" && fail "\"$1\" changes nothing in README.md"
  if cmake -DREADME="$work/README.changed" -DVERSION="$version" \
    -P "$work/source/cmake/ReadmeVersions.cmake" >"$work/readme.log" 2>&1; then
    fail "the README check passed with README.md changed by \"$1\""
  fi
  grep -qF "the Installing section must say" "$work/readme.log" ||
    fail "the README check failed for another reason: $work/readme.log"
}
readme_check_fails 's/current release is \*\*[0-9.]*\*\*/current release is **0.0.1**/'
readme_check_fails 's/hj212-check_[0-9.]*_amd64/hj212-check_0.0.1_amd64/'
stops_configure CHANGES.md '0,/^## [0-9.]* (/s//## 0.0.1 (/' \
  "CHANGES.md: the newest release is 0.0.1"
echo "release_files: checksums verified; a second build in $work makes the same bytes;" \
  "another version in CHANGES.md stops the build, in README.md fails its check"
