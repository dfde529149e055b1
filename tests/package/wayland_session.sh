#!/usr/bin/env bash
# The packaged desktop program on a Wayland desktop, natively: no X server exists. On a
# headless weston with a session and accessibility bus of its own it opens its window, which
# the compositor knows as the program's top-level window with the dialog's caption, with the
# app id of the installed desktop entry (so a compositor finds the program's icon), and at one
# fixed size, that of the dialog's client area; on weston, which draws no title bars, Qt draws
# one with the program's window icon. Driven from outside through the accessibility bus, it
# computes "abc" as D701 and ends with 退出. Nothing the test started outlives it.
#   tests/package/wayland_session.sh ROOT WORK_DIR     ROOT: the unpacked package
set -euo pipefail
root_fs=$(realpath "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/leftovers.sh"

fail() {
  echo "wayland_session: $*" >&2
  exit 1
}

wait_until() {  # WHAT COMMAND...: polls the command for 30 s
  local what=$1
  shift
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}

rm -rf "$work"
mkdir -p "$work/shots"
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=hj212-test
# What a Wayland desktop session gives its programs, and no X display. Every process of the
# test inherits XDG_RUNTIME_DIR, and so is found if it stays behind.
session=(env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket"
  XDG_SESSION_TYPE=wayland DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus")

started=()
stop() {
  [ ${#started[@]} -eq 0 ] || kill "${started[@]}" 2>/dev/null || true
  wait
}
trap stop EXIT

# Headless: no output device and no input; pixman renders, so that screenshots have pixels.
# --debug lets the test's clients take screenshots and read the scene graph; the log has
# every request of every client.
"${session[@]}" weston --backend=headless-backend.so --use-pixman --width=1024 --height=640 \
  --socket=$socket --idle-time=0 --no-config --debug --logger-scopes=log,proto \
  --log="$work/weston.log" 2>"$work/weston.stderr" &
started+=("$!")
wait_until "weston did not start" test -S "$runtime/$socket"
"${session[@]}" dbus-daemon --session --address="unix:path=$runtime/bus" --nofork \
  >"$work/dbus.log" 2>&1 &
started+=("$!")
wait_until "the session bus did not start" test -S "$runtime/bus"

# Qt's accessibility bridge starts with the program when asked to; a desktop asks through
# the session's settings instead.
"${session[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$root_fs/usr/bin/hj212-check-tool" \
  2>"$work/program.log" &
program=$!
started+=("$program")

window_line="top-level window 'CRC校验工具' of hj212-check-tool"
scene_shows_window() {
  "${session[@]}" weston-debug scene-graph >"$work/scene.txt" 2>/dev/null || true
  grep -q "PID $program, .*$window_line" "$work/scene.txt"
}
wait_until "the compositor shows no window of the program" scene_shows_window
# Its view's place on the screen, and the part it declared opaque: the client area.
read -r x y < <(grep -A 1 "$window_line" "$work/scene.txt" |
  sed -n 's/.*position: (\([0-9]*\), \([0-9]*\)) -> .*/\1 \2/p')
client=$(grep -A 2 "$window_line" "$work/scene.txt" |
  sed -n 's/.*opaque: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p')
[ -n "$client" ] || fail "the window has no opaque client area: $(cat "$work/scene.txt")"
read -r left top client_right client_bottom <<<"$client"
client_size="$((client_right - left)), $((client_bottom - top))"

requests=$(grep -F 'xdg_toplevel@' "$work/weston.log" | grep -F ' rq ')
for request in "set_title(\"CRC校验工具\")" 'set_app_id("hj212-check-tool")' \
  "set_min_size($client_size)" "set_max_size($client_size)"; do
  grep -qF ".$request" <<<"$requests" || fail "the program did not ask for $request: $requests"
done
desktop_entry=$root_fs/usr/share/applications/hj212-check-tool.desktop
grep -qx 'Icon=hj212-check-tool' "$desktop_entry" || fail "the desktop entry names no icon"

# The title bar Qt draws: its first 40 pixels hold the icon, whose check mark is the only
# green on this screen.
title_bar_has_icon() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && "${session[@]}" weston-screenshooter >/dev/null) || return 1
  local green
  green=$(convert "$work"/shots/*.png -crop "40x$((top - y))+$x+$y" +repage \
    -fx 'g-max(r,b) > 0.25' -format '%[fx:mean*w*h]' info:)
  [ "${green%.*}" -gt 0 ]
}
wait_until "no window icon in the title bar (see $work/shots)" title_bar_has_icon

value=$("${session[@]}" "$here/atspi_calculator.py" abc) || fail "the calculator was not driven"
[ "$value" = D701 ] || fail "\"abc\" gave $value, not D701"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/program.log")"

stop
trap - EXIT
none_left "XDG_RUNTIME_DIR=$runtime" || fail "these processes of the test outlived it"
echo "wayland_session: native window, fixed size, app id, icon; \"abc\" gave D701"
