# Sourced by the scripts and benchmarks that draw on an X server of their own.
#   xvfb_start WIDTHxHEIGHT   starts Xvfb on a display that no other X server uses, and
#                             exports DISPLAY once it accepts connections; $xvfb is its pid
xvfb_start() {
  local number
  number=$(mktemp)
  # Xvfb picks the first free display itself and writes its number to -displayfd when it is
  # ready: a number of our own choosing could be another user's server.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$number" ]; then
    rm -f "$number"
    kill "$xvfb" 2>/dev/null || true
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$(tr -d '\n' <"$number")
  rm -f "$number"
}
