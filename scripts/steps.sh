# Sourced by the setup scripts: each step prints one line, its output goes to
# one log file, and a failed step prints the log's last lines and stops.
# STACKFALL_LOG picks the file (default build/setup.log, begun afresh by the
# first script of a run).
steps_log="${STACKFALL_LOG:-$(pwd)/build/setup.log}"
mkdir -p "$(dirname "$steps_log")"
if [ -z "${STACKFALL_LOG:-}" ]; then
  : >"$steps_log"
  export STACKFALL_LOG="$steps_log"
fi

# step "what it does" command args...
step() {
  local what="$1"
  shift
  printf '%s ... ' "$what"
  echo "=== $what: $*" >>"$steps_log"
  if "$@" >>"$steps_log" 2>&1; then
    echo "done"
  else
    local rc=$?
    echo "failed"
    echo "--- the last lines of $steps_log:" >&2
    tail -n 40 "$steps_log" >&2
    exit "$rc"
  fi
}
