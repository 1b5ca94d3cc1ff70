#!/usr/bin/env bash
# Writes the benchmark's files into OUTDIR, each at full length and as a 1 s cut (a
# contender's cost of a file less its cost of the cut is what playing costs, without its
# start-up or the soundfont load):
#   long.mp3 / cut.mp3   stereo, 192 kb/s, 60 s / 1 s
#   long.wav / cut.wav   44.1 kHz 16-bit stereo
#   long.mid / cut.mid   four channels: melody, bass, a three-note pad, drums
#   long.avi / cut.avi   640x480 25 fps MPEG-4 with MP3, 20 s / 1 s
#   long.mpg / cut.mpg   the same picture as an MPEG-2 program stream with MPEG audio
# Idempotent while OUTDIR/.stamp is newer than this.
#
#   bench/media/make-bench-media.sh OUTDIR
set -euo pipefail

out=${1:?usage: make-bench-media.sh OUTDIR}
mkdir -p "$out"
stamp="$out/.stamp"
if [[ -e $stamp && $stamp -nt ${BASH_SOURCE[0]} ]]; then exit 0; fi
rm -f "$stamp"

launch() { gst-launch-1.0 -q "$@" >/dev/null; }
# 440 Hz at half scale, as the test fixtures' tone, in buffers of 0.1 s.
tone() {  # seconds
    echo "audiotestsrc num-buffers=$(($1 * 10)) samplesperbuffer=4410 freq=440 volume=0.5 !" \
        "audio/x-raw,rate=44100,channels=2,format=S16LE"
}
audio() {  # name seconds
    launch $(tone "$2") ! wavenc ! filesink location="$out/$1.wav"
    launch $(tone "$2") ! lamemp3enc target=bitrate bitrate=192 cbr=true ! xingmux ! \
        filesink location="$out/$1.mp3"
}
video() {  # name seconds
    launch avimux name=m ! filesink location="$out/$1.avi" \
        videotestsrc num-buffers=$(($2 * 25)) pattern=ball ! \
        video/x-raw,format=I420,width=640,height=480,framerate=25/1 ! \
        avenc_mpeg4 gop-size=25 bitrate=1500000 ! queue ! m. \
        $(tone "$2") ! lamemp3enc ! queue ! m.
    # GStreamer's program-stream muxer writes clock references its own demuxer misreads.
    ffmpeg -hide_banner -loglevel error -y \
        -f lavfi -i "testsrc=size=640x480:rate=25:duration=$2" \
        -f lavfi -i "sine=frequency=440:duration=$2" -c:v mpeg2video -b:v 1500k -g 25 \
        -c:a mp2 -f mpeg "$out/$1.mpg"
}

# MIDI, byte by byte: format 0, 96 ticks per quarter note at the default 120 bpm (0.5 s a
# quarter note). Each beat sounds a melody note (piano, channel 1), a bass note (channel 2),
# a three-note string chord (channel 3) and a drum (channel 10), all released a beat later.
bytes() { local b; for b in "$@"; do printf "\\x$b"; done; }
be32() { printf '%08x' "$1" | sed 's/../& /g'; }
track() {  # beats
    bytes 00 c0 00 00 c1 21 00 c2 30  # piano, finger bass, strings
    local scale=(3c 3e 40 41 43 45 47 48 47 45 43 41 40 3e)
    local bass=(30 30 35 35 37 37 30 30 2b 2b 30 30 37 37)
    local drum=(24 2a 26 2a)
    for ((i = 0; i < $1; ++i)); do
        local m=${scale[$((i % 14))]} b=${bass[$((i % 14))]} d=${drum[$((i % 4))]}
        bytes 00 90 "$m" 64 00 91 "$b" 60 00 92 "$m" 40 00 92 "$(printf %x $((0x$m + 4)))" 40 \
            00 92 "$(printf %x $((0x$m + 7)))" 40 00 99 "$d" 64
        bytes 60 80 "$m" 40 00 81 "$b" 40 00 82 "$m" 40 00 82 "$(printf %x $((0x$m + 4)))" 40 \
            00 82 "$(printf %x $((0x$m + 7)))" 40 00 89 "$d" 40
    done
    bytes 00 ff 2f 00  # end of track
}
midi() {  # name seconds
    track $(($2 * 2)) >"$out/.track"
    {
        printf 'MThd'; bytes 00 00 00 06 00 00 00 01 00 60
        printf 'MTrk'; bytes $(be32 "$(stat -c %s "$out/.track")"); cat "$out/.track"
    } >"$out/$1.mid"
    rm -f "$out/.track"
}

audio long 60; audio cut 1
midi long 60; midi cut 1
video long 20; video cut 1
touch "$stamp"
