#!/usr/bin/env bash
# The Debian package: its name and control fields carry the project's version, its run-time
# dependencies were found (shlibdeps) and a Chinese font is among them, it recommends Qt's
# Wayland plugin, it holds exactly the files listed in debian_files.txt, lintian finds no
# error or warning in it. Unpacked: the
# copyright file has LICENSE's holders and terms; the changelog, the AppStream entry and both
# manual pages have the newest release of CHANGES.md with its date; the desktop entry and the
# AppStream entry are valid and name what is installed, each hicolor icon has its folder's
# size, hj212crc tells the same version, a project of its own builds against the library and
# gets the right value, the desktop program works on Wayland (wayland_session.sh) and shows
# its Chinese on a system with no other font than its dependency's (cjk_font.sh).
#   tests/package/debian_package.sh PACKAGE VERSION WORK_DIR
set -euo pipefail
deb=$(realpath "$1")
version=$2
work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)

fail() {
  echo "debian_package: $*" >&2
  exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }

rm -rf "$work"
mkdir -p "$work"

[ "$(basename "$deb")" = "hj212-check_${version}_amd64.deb" ] || fail "file name $(basename "$deb")"
[ "$(field Package)" = hj212-check ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
# No person's address: problems go to the repository's issues.
grep -qx '.* <[^@]*@[^>]*\.invalid>' <<<"$(field Maintainer)" || fail "Maintainer: $(field Maintainer)"
for library in libc6 libstdc++6 libqt6widgets6; do
  grep -q "\b$library (>= " <<<"$(field Depends)" || fail "Depends lacks $library: $(field Depends)"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: $(field Recommends)"
fonts=$(field Depends | tr ',' '\n' | sed 's/^ *//' | grep -x 'fonts-[^,]*' || true)
[ "$fonts" = "fonts-wqy-microhei | fonts-noto-cjk" ] ||
  fail "Depends names no Chinese font: $(field Depends)"

# Every file, none missing and none stray (a build path, /usr/local, a test).
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/files" ||
  fail "cannot list the package"
sort "$here/debian_files.txt" | diff -u - "$work/files" ||
  fail "the files differ from debian_files.txt"

# Hints (I:) are accepted: binary-has-unneeded-section and static-library-has-unneeded-sections
# say that GCC's .comment section (the compiler's version, a few bytes) is in the objects.
lintian --fail-on error,warning "$deb" || fail "lintian"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/hj212-check

# The copyright file: the holders of LICENSE, and its terms (the lines after the copyright
# line) as the last paragraph, Expat, indented, with " ." for an empty line.
holders=$(sed -n 's/^Copyright (c) //p' "$source_root/LICENSE")
grep -qx "Copyright: $holders" "$doc/copyright" || fail "the copyright file lacks $holders"
tac "$doc/copyright" | sed '/^License: Expat$/q' | tac | tail -n +2 | sed 's/^ //; s/^\.$//' \
  >"$work/terms"
sed '1,/^Copyright /d' "$source_root/LICENSE" | sed '/./,$!d' | diff -u - "$work/terms" ||
  fail "the copyright file's Expat terms are not LICENSE's"

# The release, as CHANGES.md's newest heading gives it.
read -r released date < <(sed -n 's/^## \([0-9.]*\) (\(.*\))$/\1 \2/p' "$source_root/CHANGES.md")
[ "$released" = "$version" ] || fail "CHANGES.md's newest release is $released, not $version"
zcat "$doc/changelog.gz" >"$work/changelog"
for parsed in "Version:$version" "Date:$(date -u -R -d "$date")"; do
  [ "$(dpkg-parsechangelog -l "$work/changelog" -S "${parsed%%:*}")" = "${parsed#*:}" ] ||
    fail "the changelog's ${parsed%%:*} is not ${parsed#*:}: $(head -n 3 "$work/changelog")"
done
grep -qF "<release version=\"$version\" date=\"$date\">" \
  "$work/root/usr/share/metainfo/com.velquor.Hj212CheckTool.metainfo.xml" ||
  fail "the AppStream entry's release is not $version of $date"
for page in "$work"/root/usr/share/man/man1/*.1.gz "$work"/root/usr/share/man/zh_CN/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH [^ ]* 1 \"$date\" " || fail "$(basename "$page") is not dated $date"
done

desktop-file-validate "$work/root/usr/share/applications/hj212-check-tool.desktop" ||
  fail "desktop-file-validate"
# `validate --no-net` of the metainfo, and the check that its launchable is installed.
appstreamcli validate-tree --no-net "$work/root" >/dev/null || fail "appstreamcli validate-tree"
for icon in "$work"/root/usr/share/icons/hicolor/*x*/apps/hj212-check-tool.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  file "$icon" | grep -q "PNG image data, ${size/x/ x }," || fail "$icon: $(file -b "$icon")"
done
told=$("$work/root/usr/bin/hj212crc" --version | head -n 1)
[ "$told" = "hj212crc $version" ] || fail "hj212crc --version says '$told'"
cmake -S "$here/../install/consumer" -B "$work/consumer" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/root/usr" >/dev/null
grep -qx "Hj212Check_DIR:PATH=$work/root/usr/lib/x86_64-linux-gnu/cmake/Hj212Check" \
  "$work/consumer/CMakeCache.txt" || fail "the consumer found another copy of the library"
cmake --build "$work/consumer" >/dev/null
printed=$("$work/consumer/consumer")
[ "$printed" = "$(cat "$here/../install/consumer/expected.txt")" ] ||
  fail "the consumer of the packaged library printed '$printed'"
"$here/wayland_session.sh" "$work/root" "$work/wayland"
# shellcheck disable=SC2086
"$here/cjk_font.sh" "$work/root" "$work/cjk_font" ${fonts//|/}
echo "debian_package: $(basename "$deb") checked"
