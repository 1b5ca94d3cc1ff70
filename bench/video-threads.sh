#!/usr/bin/env bash
# How many threads a libav video decoder should be given, by picture size: each file of
# bench/media/make-video-sizes.sh (320x240 to 3840x2160; MPEG-4 in AVI, MPEG-2 in a program
# stream, H.264 in MP4) played to its end
#   layer    through the media layer as it ships (bench_media_driver play)
#   hand-N   through a chain built by hand with the same video sink, nothing more: filesrc !
#            demuxer ! parser ! avdec_X max-threads=N ! videoconvert ! ximagesink, for N in
#            1, 2, 4 and 0 (the library's default, a thread a core)
#   hand-1q  hand-1 with the two queues playbin puts around its decoder: decodebin's
#            multiqueue after the demuxer, playsink's three-frame queue before the converter
#            (the sink's own thread): how much of what the layer costs beyond hand-1 they are
# on all of the machine's cores (the contenders of one file at once, so all see the same
# load), then one at a time on two cores (taskset -c 0,1), where a decoder given too few
# threads for its picture falls behind. Not a test: it prints a table and keeps it in
# bench/results/.
#
#   bench/video-threads.sh [RUNS] [SIZE...] [CODEC...] [CONTENDER...]
#
# RUNS rounds (default 3): medians of CPU and memory, the most frames dropped in any round.
# SIZEs (320x240 640x480 1280x720 1920x1080 3840x2160), CODECs (mpeg4 mpeg2 h264) and
# CONTENDERs (layer hand-1q hand-1 hand-2 hand-4 hand-0) choose a subset; all of them by
# default.
# Two cores play layer, hand-1 and hand-2 only: libav's "a thread a core" counts the cores
# online, not those the affinity leaves (15 threads on taskset's two here), so it is not
# what a two-core machine would start, and more threads than cores cannot help.
#
# Figures: CPU s per minute of media (user plus system of the whole process, full file less
# its 1 s cut, so no one pays for start-up), peak RSS MB of the full file, and the frames
# the sink dropped as late or the decoder skipped to catch up (the sink's and decoder's
# QoS totals: gst-launch-1.0 -m prints them, the layer logs them in tulvex.mci.bus).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
media=$build/bench-video

if [[ -z ${TULVEX_TEST_SINK:-} ]]; then
    [[ -x $build/bin/bench_media_driver && -x $build/bin/bench_child_usage ]] || scripts/build.sh
    bash bench/media/make-video-sizes.sh "$media"
    exec scripts/test-env.sh --state "$build/test-state" "$0" "$@"
fi

all_sizes=(320x240 640x480 1280x720 1920x1080 3840x2160)
all_codecs=(mpeg4 mpeg2 h264)
all_contenders=(layer hand-1q hand-1 hand-2 hand-4 hand-0)
two_core=(layer hand-1 hand-2)
runs=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
sizes=() codecs=() contenders=()
for a in "$@"; do
    case $a in
        320x240 | 640x480 | 1280x720 | 1920x1080 | 3840x2160) sizes+=("$a") ;;
        mpeg4 | mpeg2 | h264) codecs+=("$a") ;;
        layer | hand-1q | hand-1 | hand-2 | hand-4 | hand-0) contenders+=("$a") ;;
        *) echo "video-threads: no size, codec or contender '$a'" >&2; exit 2 ;;
    esac
done
((${#sizes[@]})) || sizes=("${all_sizes[@]}")
((${#codecs[@]})) || codecs=("${all_codecs[@]}")
((${#contenders[@]})) || contenders=("${all_contenders[@]}")
chosen() { [[ " ${contenders[*]} " == *" $1 "* ]]; }

bin=$(realpath "$build/bin")
media=$(realpath "$media")
work=$(mktemp -d "${TMPDIR:-/tmp}/tulvex-video-threads.XXXXXX")
trap 'rm -rf "$work"' EXIT
length=10
began=$(date +%s)
log() { printf '%s\n' "$*" >&2; }

file_of() {  # long|cut size codec
    case $3 in
        mpeg4) echo "$media/$1.$2.mpeg4.avi" ;;
        mpeg2) echo "$media/$1.$2.mpeg2.mpg" ;;
        h264) echo "$media/$1.$2.h264.mp4" ;;
    esac
}

# The command that plays FILE to its end, for one contender. The hand chains name the
# elements the layer's playbin plugs for the same file (its parser, its decoder), so that
# they differ from it only in what the layer adds.
command_for() {  # contender codec file
    local demux parse decoder
    case $2 in
        mpeg4) demux=avidemux parse=mpeg4videoparse decoder=avdec_mpeg4 ;;
        mpeg2) demux=mpegpsdemux parse=mpegvideoparse decoder=avdec_mpeg2video ;;
        h264) demux=qtdemux parse=h264parse decoder=avdec_h264 ;;
    esac
    case $1 in
        layer) echo "env QT_LOGGING_RULES=tulvex.mci.bus.debug=true $bin/bench_media_driver play $3" ;;
        hand-1q) echo "gst-launch-1.0 -m filesrc location=$3 ! $demux ! multiqueue ! $parse !" \
            "$decoder max-threads=1 ! queue max-size-buffers=3 max-size-bytes=0 max-size-time=0 !" \
            "videoconvert ! videoscale ! ximagesink" ;;
        hand-*) echo "gst-launch-1.0 -m filesrc location=$3 ! $demux ! $parse !" \
            "$decoder max-threads=${1#hand-} ! videoconvert ! ximagesink" ;;
    esac
}

# Frames lost: each element's last QoS total (the sink's late drops, the decoder's skips),
# added up. The layer's lines are "late: NAME dropped D of T"; gst-launch-1.0 -m prints the
# message's structure, with dropped=(guint64)D.
dropped_in() {  # log
    awk '
        / late: / {for (i = 1; i <= NF; ++i) if ($i == "late:") last[$(i + 1)] = $(i + 3)}
        /\(qos\)/ && match($0, /element "[^"]*"/) {
            name = substr($0, RSTART + 9, RLENGTH - 10)
            if (match($0, /dropped=\(guint64\)[0-9]+/)) last[name] = substr($0, RSTART + 17, RLENGTH - 17)
        }
        END {n = 0; for (e in last) n += last[e]; print n}' "$1"
}

# Runs a command to its end with its output in LOG; prints "CPU PEAK_RSS_KB WALL EXIT".
usage_of() {  # log command...
    local out=$1
    shift
    "$bin/bench_child_usage" sh -c 'exec "$@" >"$0" 2>&1' "$out" "$@"
}

# Samples: one file per figure, one number a line.
put() { [[ -n $2 ]] && echo "$2" >>"$work/$1"; true; }

# One contender on one file on all cores: CPU a minute, peak RSS, frames dropped.
measure_all() {  # contender size codec
    local key="$2.$3.$1" full cut
    full=$(usage_of "$work/$key.log" $(command_for "$1" "$3" "$(file_of long "$2" "$3")"))
    cut=$(usage_of "$work/$key.cut.log" $(command_for "$1" "$3" "$(file_of cut "$2" "$3")"))
    read -r cpu_full rss wall code <<<"$full"
    read -r cpu_cut _ _ code_cut <<<"$cut"
    if [[ $code != 0 || $code_cut != 0 ]]; then
        log "video-threads: $1 did not play $2 $3 through ($full / $cut)"
        return 0
    fi
    put "cpu.$key" "$(awk -v f="$cpu_full" -v c="$cpu_cut" -v l=$length \
        'BEGIN {print (f - c) * 60 / (l - 1)}')"
    put "rss.$key" "$(awk -v k="$rss" 'BEGIN {print k / 1024}')"
    put "drop.$key" "$(dropped_in "$work/$key.log")"
    put "wall.$key" "$wall"
}

# On two cores, alone: frames dropped and wall time of the full file.
measure_two() {  # contender size codec
    local key="$2.$3.$1" full
    full=$(usage_of "$work/two.$key.log" taskset -c 0,1 \
        $(command_for "$1" "$3" "$(file_of long "$2" "$3")"))
    read -r _ _ wall code <<<"$full"
    if [[ $code != 0 ]]; then
        log "video-threads: $1 did not play $2 $3 through on two cores ($full)"
        return 0
    fi
    put "drop2.$key" "$(dropped_in "$work/two.$key.log")"
    put "wall2.$key" "$wall"
}

# "median" (or the maximum, for drops) of a figure's samples, or "-".
median() {
    [[ -s $work/$1 ]] || { echo -; return; }
    sort -g "$work/$1" | awk '{v[NR] = $1} END {
        printf "%.3g\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
most() { [[ -s $work/$1 ]] && sort -g "$work/$1" | tail -1 || echo -; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a != "-" && b != "-" && b > 0) printf "%.2fx", a / b; else printf "-"}'; }

for ((run = 1; run <= runs; ++run)); do
    log "round $run of $runs"
    for size in "${sizes[@]}"; do
        for codec in "${codecs[@]}"; do
            for c in "${contenders[@]}"; do measure_all "$c" "$size" "$codec" & done
            wait
            for c in "${two_core[@]}"; do
                chosen "$c" && measure_two "$c" "$size" "$codec"
            done
        done
    done
done

table() {
    printf '# Video decoder threads, %s UTC\n\ncommit %s, %d cores, load average %s, %d rounds, %s min\n\n' \
        "$(date -u '+%Y-%m-%d %H:%M')" "$(git rev-parse --short HEAD)$(git diff --quiet HEAD ||
        echo ' (uncommitted changes)')" "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)" "$runs" \
        "$((($(date +%s) - began + 30) / 60))"
    echo "CPU s per minute of media (full file less its 1 s cut) and peak RSS MB: medians;"
    echo "frames dropped: the most in any round, of $((length * 25)). Ratios are to hand-1."
    echo "all: all cores, contenders of a file at once; 2 cores: taskset -c 0,1, one at a time."
    echo
    echo "| size codec | contender | cpu/min | cpu ratio | rss MB | rss ratio | dropped (all) | dropped (2 cores) |"
    echo "|---|---|---|---|---|---|---|---|"
    local cpu rss base_cpu base_rss
    for size in "${sizes[@]}"; do
        for codec in "${codecs[@]}"; do
            base_cpu=$(median "cpu.$size.$codec.hand-1")
            base_rss=$(median "rss.$size.$codec.hand-1")
            for c in "${contenders[@]}"; do
                cpu=$(median "cpu.$size.$codec.$c")
                rss=$(median "rss.$size.$codec.$c")
                echo "| $size $codec | $c | $cpu | $(ratio "$cpu" "$base_cpu") | $rss |" \
                    "$(ratio "$rss" "$base_rss") | $(most "drop.$size.$codec.$c") |" \
                    "$(most "drop2.$size.$codec.$c") |"
            done
        done
    done
}

mkdir -p bench/results
result=bench/results/video-threads-$(date -u +%Y%m%dT%H%MZ)-$(git rev-parse --short HEAD).md
table | tee "$result"
log "kept in $result"
