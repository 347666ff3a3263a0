# Waiting for a condition, never for a fixed time: a busy machine may take longer for anything.
# Source it.

# wait_until SECONDS COMMAND [ARGUMENT...]: runs COMMAND every 50 ms until it succeeds; fails once
# SECONDS have passed without. The bound only catches a hang: make it generous.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
