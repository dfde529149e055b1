# shellcheck shell=bash
# Sourced by the package tests, so that nothing a test started outlives it.
#   none_left NAME=VALUE   waits up to 5 s for the processes whose environment holds NAME=VALUE
#                          (inherited from what the test started) to end; names those left
#                          and fails if any are. The caller's own environment must not hold it.

processes_with() {  # NAME=VALUE: the ids of the processes whose environment holds it
  local process
  for process in /proc/[0-9]*; do
    if grep -qzxF -- "$1" "$process/environ" 2>/dev/null; then
      echo "${process#/proc/}"
    fi
  done
}

none_left() {
  local left
  for _ in $(seq 50); do
    left=$(processes_with "$1")
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  ps -o pid=,args= -p "$(paste -sd, <<<"$left")" >&2 || true
  return 1
}
