#!/usr/bin/env bash
# The animation benchmark, inside the test environment (Xvfb). Build first
# (scripts/build.sh, or TULVEX_BUILD_DIR=... for another tree), then:
#
#   bench/animate.sh [RUNS]    RUNS runs, medians reported (default 5)
#
# Figures:
#   decode, show   per clip, microseconds per frame (bench_clip_decode)
#   clip cpu       CPU ms of the whole TulvexMP process over 3 s in which "Kopiowanie pliku"
#                  plays its clip once, against 3 s of the same process idle before it, 3 s
#                  in which the menu only opens and closes (what choosing the entry costs
#                  besides the clip), and 3 s idle after it (no timer may run once the clip
#                  is through)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
if [[ -z ${DISPLAY:-} || -z ${TULVEX_TEST_SINK:-} ]]; then
    exec scripts/test-env.sh --state "$build/test-state" "$0" "$@"
fi
runs=${1:-5}
bin=$build/bin
for tool in bench_clip_decode TulvexMP; do
    [[ -x $bin/$tool ]] || { echo "animate.sh: $bin/$tool is missing; build first" >&2; exit 1; }
done
median() { sort -g | awk '{v[NR] = $1} END {print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "nan"}'; }

echo "== decode and show, microseconds per frame (median of 20 rounds)"
QT_QPA_PLATFORM=offscreen "$bin/bench_clip_decode" "$bin/tulvex-shell.rcc" 20 | column -t

# CPU nanoseconds the process's threads have run, from the scheduler's own accounting.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s}'; }
window_of() {
    local w=""
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
        [[ -n $w ]] && break
        sleep 0.05
    done
    echo "$w"
}

before=() menu=() during=() after=()
for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=xcb "$bin/TulvexMP" 2>/dev/null &
    pid=$!
    w=$(window_of "$pid")
    [[ -n $w ]] || { echo "animate.sh: no window" >&2; kill "$pid"; exit 1; }
    sleep 1  # let start-up settle before the first measured spell
    xdotool windowfocus "$w"
    a=$(cpu_ns "$pid"); sleep 3; b=$(cpu_ns "$pid")
    xdotool key --window "$w" alt+a; sleep 0.2; xdotool key Escape; sleep 0.1; xdotool key Escape
    sleep 3; m=$(cpu_ns "$pid")
    xdotool key --window "$w" alt+a; sleep 0.2; xdotool key k
    sleep 3; c=$(cpu_ns "$pid")
    sleep 3; d=$(cpu_ns "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    before+=($(((b - a) / 1000000))) menu+=($(((m - b) / 1000000)))
    during+=($(((c - m) / 1000000))) after+=($(((d - c) / 1000000)))
done
echo "== TulvexMP CPU ms over 3 s (median of $runs)"
printf 'idle before:  %s\nmenu only:    %s\nmenu + clip:  %s\nidle after:   %s\n' \
    "$(printf '%s\n' "${before[@]}" | median)" "$(printf '%s\n' "${menu[@]}" | median)" \
    "$(printf '%s\n' "${during[@]}" | median)" "$(printf '%s\n' "${after[@]}" | median)"
