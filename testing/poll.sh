# Waiting on a condition, for the test scripts; sourced, not run.

# poll_until SECONDS COMMAND [ARG...]
# Runs COMMAND until it succeeds (status 0), checking again every 50 ms; status 1 if it has not
# succeeded after SECONDS. The limit is a hang guard only: the wait ends as soon as the
# condition holds, so no script waits a fixed time.
poll_until() {
  local seconds=$1
  shift
  local deadline=$((${EPOCHREALTIME//[!0-9]/} + seconds * 1000000))
  until "$@"; do
    ((${EPOCHREALTIME//[!0-9]/} < deadline)) || return 1
    sleep 0.05
  done
}
