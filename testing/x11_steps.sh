# What the X11 end-to-end scripts share; sourced, not run. Gives a work folder ($work, removed
# on exit with the program started into $app_pid), fail, step, xdo (xdotool with a time
# limit), poll_until (testing/poll.sh), window_gone, and the last step every drive ends with:
# Alt+K, and a clean exit.

. "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
step() { echo "-- $*"; }
# xdotool and xprop need a UTF-8 locale that glibc has; the program gets the Hungarian one.
xdo() { LC_ALL=C.UTF-8 timeout 20 xdotool "$@"; }
# True once no window titled as the regular expression $1 shows.
window_gone() { ! LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Alt+K in window $1 ends the program started into $app_pid with status 0, within 10 s.
alt_k_ends_the_program() {
  step "Alt+K ends the program with status 0"
  # Without a window manager the focus falls back to the root window when a box closes.
  xdo windowfocus --sync "$1"
  xdo key --clearmodifiers alt+k
  poll_until 10 process_gone "$app_pid" || fail "the program is still running after Alt+K"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status; output: $(cat "$work/app.log")"
  echo "PASS"
}
