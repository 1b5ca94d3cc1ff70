#!/usr/bin/env bash
# Runs a command inside the test environment: an Xvfb display and a PulseAudio daemon whose
# default sink is a null sink (its monitor records what the programs play). Both are
# started here and stopped by PID when the command ends; the command's exit code is kept.
#
#   scripts/test-env.sh [--state DIR] COMMAND...
#
# Exports DISPLAY, PULSE_SERVER, TULVEX_TEST_SINK (the null sink's name) and GST_REGISTRY
# (kept in DIR, so that the registry is scanned once per build tree, not once per test).
set -euo pipefail

state=${TMPDIR:-/tmp}/tulvex-test-env
if [[ ${1:-} == --state ]]; then state=$2; shift 2; fi
mkdir -p "$state"
state=$(cd "$state" && pwd)
run=$(mktemp -d "${TMPDIR:-/tmp}/tulvex-env.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT INT TERM

# A display number nobody holds.
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
# Without -noreset the server resets whenever its last client leaves, as it does between two
# end-to-end cases, and a program starting in that moment can be refused its connection.
Xvfb ":$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$run/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.05; done
[[ -e /tmp/.X11-unix/X$display ]] || { echo "test-env: Xvfb did not start" >&2; cat "$run/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"

export XDG_RUNTIME_DIR="$run/xdg"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export TULVEX_TEST_SINK=tulvex_null
socket="$run/pulse.sock"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --system=false -L "module-null-sink sink_name=$TULVEX_TEST_SINK rate=48000" \
  -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
  -L "module-always-sink" >"$run/pulse.log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$socket"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl info >/dev/null 2>&1 || { echo "test-env: PulseAudio did not start" >&2; cat "$run/pulse.log" >&2; exit 1; }
pactl set-default-sink "$TULVEX_TEST_SINK"
# An idle null sink works in 2 s blocks, so a new stream could start up to a second late;
# a silent stream kept attached holds the sink running.
pacat --playback --raw --format=s16le --rate=48000 --channels=2 /dev/zero >/dev/null 2>&1 &
pids+=($!)

# The programs publish their media controls on a session bus when there is one; only the
# tests of those controls get one, a bus of their own.
unset DBUS_SESSION_BUS_ADDRESS

export GST_REGISTRY="$state/gst-registry.bin"
export XDG_CACHE_HOME="$state/cache"

set +e
"$@"
status=$?
set -e
if ((status != 0)); then
  # What the servers said is gone with the run directory, so a failed run shows it here.
  for log in xvfb pulse; do
    echo "test-env: the end of $log.log:" >&2
    tail -n 20 "$run/$log.log" >&2 || true
  done
fi
exit $status
