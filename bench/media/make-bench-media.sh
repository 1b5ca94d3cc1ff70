#!/usr/bin/env bash
# Writes the benchmark's own long files into OUTDIR: a 60 s WAV and a 60 s MIDI file (the
# test fixtures hold only 2 s of each). Idempotent while OUTDIR/.stamp is newer than this.
#
#   bench/media/make-bench-media.sh OUTDIR
set -euo pipefail

out=${1:?usage: make-bench-media.sh OUTDIR}
mkdir -p "$out"
stamp="$out/.stamp"
if [[ -e $stamp && $stamp -nt ${BASH_SOURCE[0]} ]]; then exit 0; fi
rm -f "$stamp"

# 440 Hz at half scale, as the test fixtures' tone: 600 buffers of 0.1 s.
gst-launch-1.0 -q audiotestsrc num-buffers=600 samplesperbuffer=4410 freq=440 volume=0.5 ! \
    audio/x-raw,rate=44100,channels=2,format=S16LE ! wavenc ! filesink location="$out/long.wav" \
    >/dev/null

# MIDI, byte by byte: format 0, 96 ticks per quarter note at the default 120 bpm, so each
# quarter note lasts 0.5 s; 120 notes of a rising and falling scale make 60 s.
bytes() { for b in "$@"; do printf "\\x$b"; done; }
be32() { printf '%08x' "$1" | sed 's/../& /g'; }
track() {
    bytes 00 c0 00  # piano
    local scale=(3c 3e 40 41 43 45 47 48 47 45 43 41 40 3e)
    for i in $(seq 0 119); do
        local note=${scale[$((i % ${#scale[@]}))]}
        bytes 00 90 "$note" 64 60 80 "$note" 40  # on now, off one quarter note later
    done
    bytes 00 ff 2f 00  # end of track
}
track >"$out/.track"
{
    printf 'MThd'; bytes 00 00 00 06 00 00 00 01 00 60
    printf 'MTrk'; bytes $(be32 "$(stat -c %s "$out/.track")"); cat "$out/.track"
} >"$out/long.mid"
rm -f "$out/.track"
touch "$stamp"
