#!/usr/bin/env bash
# The playlist benchmark: the real Zolap window (its layout, list box and media player) in
# a process of its own per figure, inside the test environment (Xvfb, PulseAudio null sink).
# Build first (scripts/build.sh, or TULVEX_BUILD_DIR=... for another tree), then:
#
#   bench/playlist.sh [RUNS]      RUNS interleaved runs per figure, medians (default 3)
#
# Figures:
#   add       10,000 entries appended one by one: microseconds per entry, and the peak RSS
#             before and after, ours against a plain QListWidget of the same size
#   pick      picks by keyboard in a list of 10,000 entries and of 10 (Down from the top, then
#             End and Home in turn, 100 picks): milliseconds per pick, each opening and
#             playing a 2 s WAV file; the process's peak RSS after them
#   sound     a pick (the click on the entry) to the first sound on the sink's monitor, for a
#             60 s MP3 and MIDI file, against gst-play-1.0 on the same file (from its start)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
if [[ -z ${TULVEX_TEST_SINK:-} ]]; then
    bash tests/fixtures/make-media.sh "$build/fixtures"
    bash bench/media/make-bench-media.sh "$build/bench-fixtures"
    exec scripts/test-env.sh --state "$build/test-state" "$0" "$@"
fi

runs=${1:-3}
driver=$build/bin/bench_playlist
[[ -x $driver ]] || { echo "playlist.sh: $driver is missing; build first" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
wav=$(realpath "$build/fixtures/tone.wav")
sounds=("$(realpath "$build/fixtures/long.mp3")" "$(realpath "$build/bench-fixtures/long.mid")")

median() { sort -g | awk '{v[NR] = $1} END {print NR ? (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "nan"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2fx" : "-"), a / b}'; }
samples=$(mktemp -d "${TMPDIR:-/tmp}/playlist-bench.XXXXXX")
trap 'rm -rf "$samples"' EXIT
put() { echo "$2" >>"$samples/$1"; }
get() { median <"$samples/$1"; }
# Runs the driver; its figures, one per field, go to the samples named after it.
take() {  # names... -- driver args
    local names=() values=() out i
    while [[ $1 != -- ]]; do names+=("$1"); shift; done
    shift
    out=$("$driver" "$@" 2>/dev/null) || { echo "playlist.sh: bench_playlist $* failed" >&2; return 1; }
    read -r -a values <<<"$out"
    for i in "${!names[@]}"; do put "${names[$i]}" "${values[$i]}"; done
}

# Whichever process first opens a file after a quiet spell pays more; one discarded pick of
# each kind puts every measured one after a warm one.
for f in "${sounds[@]}"; do "$driver" sound "$f" >/dev/null 2>&1 || true; done
for ((run = 1; run <= runs; ++run)); do
    echo "run $run of $runs" >&2
    take add.us add.rss0 add.rss1 -- add 10000
    take peer.us peer.rss0 peer.rss1 -- add-peer 10000
    take big.down big.jump big.rss -- pick 10000 "$wav" 100
    take small.down small.jump small.rss -- pick 10 "$wav" 100
    for i in "${!sounds[@]}"; do
        take "sound.$i" -- sound "${sounds[$i]}"
        take "peer.sound.$i" -- peer-sound "${sounds[$i]}"
    done
done

printf '\nmedians of %d runs\n\n' "$runs"
printf 'add 10,000   | us/entry %6.2f  QListWidget %6.2f  %s | peak RSS MB %.1f -> %.1f  QListWidget %.1f -> %.1f\n' \
    "$(get add.us)" "$(get peer.us)" "$(ratio "$(get add.us)" "$(get peer.us)")" \
    "$(get add.rss0)" "$(get add.rss1)" "$(get peer.rss0)" "$(get peer.rss1)"
printf 'pick         | ms/pick in 10,000: Down %6.2f  End/Home %6.2f | in 10: Down %6.2f  End/Home %6.2f | %s | peak RSS MB %.1f / %.1f\n' \
    "$(get big.down)" "$(get big.jump)" "$(get small.down)" "$(get small.jump)" \
    "$(ratio "$(get big.down)" "$(get small.down)")" "$(get big.rss)" "$(get small.rss)"
for i in "${!sounds[@]}"; do
    printf 'first sound  | %-9s pick %7.1f ms  gst-play-1.0 %7.1f ms  %s\n' \
        "$(basename "${sounds[$i]}")" "$(get "sound.$i")" "$(get "peer.sound.$i")" \
        "$(ratio "$(get "sound.$i")" "$(get "peer.sound.$i")")"
done
