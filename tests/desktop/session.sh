# Shared by the desktop tests: each runs the real zev-clarova in a session of its own — an
# X server (Xvfb, through xvfb-run), a private session bus (dbus-daemon with no services to
# start) and a temporary home — and stops everything it started, by process id, at the end.
# Sourced by a test script; $ZEV_CLAROVA names the program, $NOTIFICATION_LISTENER the
# stand-in for the notification service.
#
# A test that cannot run here says so loudly: skipped on a developer's machine, FAILED when
# the environment variable CI is set.
set -euo pipefail

cannot() {
  if [[ -n ${CI:-} ]]; then
    echo "desktop test: FAILED, cannot run: $*" >&2
    exit 1
  fi
  echo "!!! desktop test: SKIPPED, NOT tested: $*" >&2
  exit 0
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in xvfb-run xauth dbus-daemon curl; do
  command -v "$tool" >/dev/null || cannot "$tool is missing (scripts/setup installs it)"
done
[[ -x ${ZEV_CLAROVA:-} ]] || cannot "no zev-clarova program at '${ZEV_CLAROVA:-}'"

# Our own display, whatever the one around us is.
if [[ -z ${CLAROVA_OWN_DISPLAY:-} ]]; then
  CLAROVA_OWN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

scratch=$(mktemp -d)
started=()
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  [[ -z ${bus_pid:-} ]] || kill "$bus_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
# Nothing of the desktop around: no accessibility bus, no portals.
export NO_AT_BRIDGE=1
export ZEV_CLAROVA_TRACE_COMMANDS=1

# The private session bus: anyone may own any name, nothing is started on demand.
cat >"$scratch/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
{
  read -r DBUS_SESSION_BUS_ADDRESS
  read -r bus_pid
} < <(dbus-daemon --config-file="$scratch/bus.conf" --fork --print-address=1 --print-pid=1)
[[ -n $DBUS_SESSION_BUS_ADDRESS && -n $bus_pid ]] || fail "the private session bus did not start"
export DBUS_SESSION_BUS_ADDRESS

# start_program LOG ARGS...: zev-clarova in the background, its error output (where the
# commands of its page are traced) in LOG; its pid in $program_pid.
start_program() {
  local log=$1
  shift
  "$ZEV_CLAROVA" "$@" 2>"$log" >/dev/null &
  program_pid=$!
  started+=("$program_pid")
}

# wait_for FILE PATTERN [SECONDS]: until a line of FILE matches the fixed text PATTERN.
wait_for() {
  local file=$1 pattern=$2 seconds=${3:-60} tries
  for ((tries = 0; tries < seconds * 5; tries++)); do
    grep -qF -- "$pattern" "$file" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "--- $file:" >&2
  grep -v '^$' "$file" >&2 || true
  fail "no line '$pattern' in $(basename "$file") within $seconds s"
}

# count_lines FILE PATTERN: how many lines of FILE hold the fixed text PATTERN.
count_lines() { grep -cF -- "$2" "$1" 2>/dev/null || true; }

# preview_shown LOG FOLDER [N]: the page showed the preview of FOLDER — it analysed that
# folder and then built the plan — in the lines of LOG after the N-th.
preview_shown() {
  local log=$1 folder=$2 after=${3:-0} tries
  for ((tries = 0; tries < 300; tries++)); do
    if tail -n +"$((after + 1))" "$log" | SCAN="commande : scan_location $folder" awk '
        $0 == ENVIRON["SCAN"] { scanned = 1 }
        scanned && $0 == "commande : build_plan" { shown = 1 }
        END { exit !shown }'; then
      return 0
    fi
    sleep 0.2
  done
  echo "--- $log:" >&2
  grep '^commande' "$log" >&2 || true
  fail "the page did not show the preview of $folder"
}
