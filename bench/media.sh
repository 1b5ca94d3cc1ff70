#!/usr/bin/env bash
# The media benchmark: our media layer against a bare playbin and gst-play-1.0 on the same
# files and sinks, inside the test environment (Xvfb, PulseAudio null sink). Build first
# (scripts/build.sh, or TULVEX_BUILD_DIR=... for another tree), then:
#
#   bench/media.sh [RUNS]      RUNS interleaved runs per figure, medians reported (default 3)
#
# Figures per file (60 s MP3, WAV and MIDI, 20 s AVI):
#   open      request to ready, ms, each in a fresh process: ours (OpenElement) / bare playbin
#   cpu, rss  playing the file through: CPU s (user+sys) and peak RSS MB of the process,
#             ours (a driver that opens, plays to the end notification, exits) / gst-play-1.0
#   sound     Play to the first sound on the sink's monitor, ms, right after open and after
#             10 s stopped, less the sink's own delay for a tone
#   idle      CPU ms that TulvexMP spends in 10 s with the file open and stopped
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
if [[ -z ${TULVEX_TEST_SINK:-} ]]; then
    bash tests/fixtures/make-media.sh "$build/fixtures"
    bash bench/media/make-bench-media.sh "$build/bench-fixtures"
    exec scripts/test-env.sh --state "$build/test-state" "$0" "$@"
fi

runs=${1:-3}
bin=$build/bin
files=("$build/fixtures/long.mp3" "$build/bench-fixtures/long.wav"
       "$build/bench-fixtures/long.mid" "$build/fixtures/long.avi")
for tool in bench_media_driver bench_bare_playbin bench_sink_latency bench_child_usage TulvexMP; do
    [[ -x $bin/$tool ]] || { echo "media.sh: $bin/$tool is missing; build first" >&2; exit 1; }
done

median() { sort -g | awk '{v[NR] = $1} END {print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "nan"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / b}'; }
kind() { [[ $1 == *.avi ]] && echo video || echo audio; }
log() { printf '%s\n' "$*" >&2; }

# Each figure's samples are collected into one file per (figure, file, peer).
samples=$(mktemp -d "${TMPDIR:-/tmp}/media-bench.XXXXXX")
trap 'rm -rf "$samples"' EXIT
put() { echo "$3" >>"$samples/$1.$2"; }  # figure peer value, per current file index
get() { median <"$samples/$1.$2"; }

measure_open() {  # index file
    local ours bare
    # Whichever process first opens a file after a quiet spell pays up to 90 ms more (seen
    # with either side first); a discarded open puts both measured ones after a warm one.
    "$bin/bench_bare_playbin" "$2" "$(kind "$2")" >/dev/null
    ours=$("$bin/bench_media_driver" open "$2")
    bare=$("$bin/bench_bare_playbin" "$2" "$(kind "$2")")
    put "open.ours" "$1" "$ours"
    put "open.bare" "$1" "$bare"
}

measure_play() {  # index file
    local ours peer
    ours=$("$bin/bench_child_usage" "$bin/bench_media_driver" play "$2")
    peer=$("$bin/bench_child_usage" gst-play-1.0 --no-interactive --audiosink=pulsesink \
        --videosink=ximagesink "$2" 2>/dev/null)
    [[ ${ours##* } == 0 ]] || log "media.sh: our driver failed on $2 ($ours)"
    put "cpu.ours" "$1" "${ours%% *}"
    put "cpu.peer" "$1" "${peer%% *}"
    put "rss.ours" "$1" "$(awk '{print $2 / 1024}' <<<"$ours")"
    put "rss.peer" "$1" "$(awk '{print $2 / 1024}' <<<"$peer")"
}

measure_sound() {  # index file
    put "sound.open" "$1" "$("$bin/bench_media_driver" sound "$2" 0)"
    put "sound.stopped" "$1" "$("$bin/bench_media_driver" sound "$2" 10)"
}

# The real program, its file opened through the dialog as a user would, then left stopped.
measure_idle() {  # index file
    QT_QPA_PLATFORM=xcb "$bin/TulvexMP" >/dev/null 2>&1 &
    local pid=$! window dialog before after
    window=$(xdotool search --sync --name "^Tulvex Multimedia Player$" | head -1)
    xdotool windowfocus --sync "$window"
    before=$(xdotool search --onlyvisible --name . | sort)
    xdotool key --delay 60 alt+p o
    for _ in $(seq 200); do
        after=$(xdotool search --onlyvisible --name . | sort)
        dialog=$(comm -13 <(echo "$before") <(echo "$after") | head -1)
        [[ -n $dialog ]] && break
        sleep 0.05
    done
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 5 "$(realpath "$2")"
    xdotool key Return
    # The open waits for the file to be ready; a settled second later nothing may run.
    sleep 3
    local t0 t1
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 10
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    put "idle.ours" "$1" "$(((t1 - t0) * 1000 / $(getconf CLK_TCK)))"
}

for ((run = 1; run <= runs; ++run)); do
    log "run $run of $runs"
    put "sink" 0 "$("$bin/bench_sink_latency")"
    for i in "${!files[@]}"; do
        measure_open "$i" "${files[$i]}"
        measure_sound "$i" "${files[$i]}"
        measure_play "$i" "${files[$i]}"
    done
done
for i in "${!files[@]}"; do measure_idle "$i" "${files[$i]}"; done

sink=$(get sink 0)
printf '\nmedians of %d runs; sink delay for a tone %.0f ms (subtracted from "sound")\n\n' \
    "$runs" "$sink"
printf '%-9s | %8s %8s %6s | %6s %6s %6s | %6s %6s %6s | %7s %8s | %7s\n' \
    file "open ms" "playbin" ratio "cpu s" gst-play ratio "rss MB" gst-play ratio \
    "sound" "stopped" "idle ms"
for i in "${!files[@]}"; do
    oo=$(get open.ours "$i"); ob=$(get open.bare "$i")
    co=$(get cpu.ours "$i"); cp=$(get cpu.peer "$i")
    ro=$(get rss.ours "$i"); rp=$(get rss.peer "$i")
    so=$(get sound.open "$i"); ss=$(get sound.stopped "$i")
    printf '%-9s | %8.0f %8.0f %6s | %6.2f %6.2f %6s | %6.1f %6.1f %6s | %+7.0f %+8.0f | %7s\n' \
        "$(basename "${files[$i]}")" "$oo" "$ob" "$(ratio "$oo" "$ob")" \
        "$co" "$cp" "$(ratio "$co" "$cp")" "$ro" "$rp" "$(ratio "$ro" "$rp")" \
        "$(awk -v a="$so" -v s="$sink" 'BEGIN {print a - s}')" \
        "$(awk -v a="$ss" -v s="$sink" 'BEGIN {print a - s}')" "$(get idle.ours "$i")"
done
printf '\ntargets: open <= 1.10x, cpu <= 1.05x, sound within +100 ms, idle 0\n'
