# Sourced by scripts/test, scripts/run and scripts/screenshot-windows: builds the Windows
# program with MinGW-w64 and runs it under Wine, with a prefix inside the build tree.
#   windows_build BUILD_DIR ON|OFF [TARGET...]   with the tests (HJ212_TESTS) or without
#   wine_start BUILD_DIR tests|desktop   the tests' prefix uses Wine's null graphics driver
#                                        (no display needed); the desktop one real fonts
#   wine_stop                            ends the server that wine_start left running
#   wine_desktop_locale                  sets LC_ALL for the desktop program (below)
wine64=/usr/lib/wine/wine64

windows_build() {
  local build=$1 tests=$2
  shift 2
  cmake -S "$root" --preset windows -B "$build" -DHJ212_TESTS="$tests" >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$build" -j "$(nproc)" "${targets[@]}"
}

wine_reg() {  # KEY NAME VALUE
  "$wine64" reg add "$1" /v "$2" /d "$3" /f >/dev/null 2>&1
}

wine_start() {
  local kind=$2
  # Wine needs an absolute path. Its menu builder is off: it would write a desktop entry and
  # icons into the user's home for each Start-menu entry of the prefix, pointing into build/.
  export WINEPREFIX="$(cd "$1" && pwd)/wine-$kind" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  mkdir -p "$WINEPREFIX"
  # A persistent server, started first (a second one would refuse to start): each run then
  # costs milliseconds instead of seconds. `wineserver -w` would now wait forever.
  # The server lists every object it holds when it is stopped: that goes to its log, not
  # between the test results.
  wineserver -p 2>>"$WINEPREFIX/wineserver.log"
  if [ ! -f "$WINEPREFIX/.hj212-ready" ]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once per build tree)"
    "$wine64" wineboot --init >/dev/null 2>&1
    if [ "$kind" = tests ]; then
      wine_reg 'HKCU\Software\Wine\Drivers' Graphics null
    else
      # Tahoma and the rest from fonts-wine; under code page 936 the dialogs' "MS Shell Dlg"
      # is SimSun, which WenQuanYi Micro Hei stands in for, and the captions fall back to it.
      ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
      wine_reg 'HKCU\Software\Wine\Fonts\Replacements' SimSun 'WenQuanYi Micro Hei'
      wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' Tahoma \
        'wqy-microhei.ttc,WenQuanYi Micro Hei'
    fi
    # The desktop process that wineboot started has loaded its graphics driver and fonts
    # already: a new server and desktop take the settings above.
    wineserver -k
    wineserver -p 2>>"$WINEPREFIX/wineserver.log"
    touch "$WINEPREFIX/.hj212-ready"
  fi
  if [ "$kind" = tests ]; then
    # No debugger for a program that crashes: winedbg would report its exit status as 0 and
    # hold the test's output open while it writes its dump, so that a crash passed or hung.
    # Without one, the crash ends the program with its exception code, as on Windows.
    wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' Debugger ''
  fi
  # Starts the prefix's services now, so that the first program run (a test's discovery,
  # which has a time limit) does not wait for them.
  "$wine64" wineboot >/dev/null 2>&1
}

wine_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k 2>/dev/null || true
  fi
}

# The desktop program runs as on a Simplified-Chinese system (code page 936), as the screenshot
# shows it, unless the user has a locale of their own: the one that sets the character type
# (LC_ALL, LC_CTYPE, LANG, in that order) gives Wine its code page, and C, POSIX and C.UTF-8
# would give 1252, where every Chinese character is refused.
wine_desktop_locale() {
  case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    "" | C | C.* | POSIX) export LC_ALL=zh_CN.UTF-8 ;;
  esac
}
