#!/usr/bin/env bash
# Writes the video-threads benchmark's pictures into OUTDIR: each size in the table below in
# each libav-decoded codec the fixtures and the benchmark's media use, 10 s and a 1 s cut
# (a contender's cost of a file less its cost of the cut is what playing costs):
#   SIZE.mpeg4.avi   MPEG-4 part 2 in AVI
#   SIZE.mpeg2.mpg   MPEG-2 in a program stream
#   SIZE.h264.mp4    H.264 in MP4
# as long.SIZE.* and cut.SIZE.*, for SIZE in 320x240 640x480 1280x720 1920x1080 3840x2160.
# Picture only: the question is the video decoder's, and a sound stream would add the same to
# both sides of every comparison. The moving test card carries grain that changes every
# frame, so each frame costs its bits at about 0.12 bit a pixel (6 Mb/s at 1080p), as
# broadcast and downloaded files do; a still or flat picture would decode at a fraction of a
# real one's cost.
# Idempotent while OUTDIR/.stamp is newer than this.
#
#   bench/media/make-video-sizes.sh OUTDIR
set -euo pipefail

out=${1:?usage: make-video-sizes.sh OUTDIR}
mkdir -p "$out"
stamp="$out/.stamp"
if [[ -e $stamp && $stamp -nt ${BASH_SOURCE[0]} ]]; then exit 0; fi
rm -f "$stamp"

sizes=(320x240 640x480 1280x720 1920x1080 3840x2160)

encode() {  # name size seconds codec
    local w=${2%x*} h=${2#*x} rate
    rate=$((w * h * 25 * 12 / 100))
    local picture=(-f lavfi -i "testsrc2=size=$2:rate=25:duration=$3" -vf "noise=alls=12:allf=t+u"
        -threads 2 -an -b:v "$rate" -maxrate $((rate * 3 / 2)) -bufsize $((rate * 2)))
    case $4 in
        mpeg4) ffmpeg -hide_banner -loglevel error -y "${picture[@]}" -c:v mpeg4 -g 25 \
            "$out/$1.$2.mpeg4.avi" ;;
        mpeg2) ffmpeg -hide_banner -loglevel error -y "${picture[@]}" -c:v mpeg2video -g 25 \
            -f mpeg "$out/$1.$2.mpeg2.mpg" ;;
        h264) ffmpeg -hide_banner -loglevel error -y "${picture[@]}" -c:v libx264 -g 50 \
            -pix_fmt yuv420p "$out/$1.$2.h264.mp4" ;;
    esac
}

for size in "${sizes[@]}"; do
    for codec in mpeg4 mpeg2 h264; do
        encode long "$size" 10 "$codec"
        encode cut "$size" 1 "$codec"
    done
done
touch "$stamp"
