#!/usr/bin/env bash
# Encodes the samples that need a codec, with GStreamer's encoders:
#   encode.sh mp3 TUNE.wav OUT.mp3     the tune, tagged with its title
#   encode.sh avi CHIME.wav OUT.avi    three seconds of a bouncing ball over the chime
set -euo pipefail
kind=$1 in=$2 out=$3
launch() { gst-launch-1.0 -q "$@" >/dev/null || { echo "encode: failed: $*" >&2; exit 1; }; }
case $kind in
  mp3)
    launch filesrc location="$in" ! wavparse ! audioconvert ! lamemp3enc quality=2 \
      ! taginject 'tags="title=(string)\"Tulvex tune\",artist=(string)Tulvex"' \
      ! id3v2mux ! filesink location="$out" ;;
  avi)
    launch avimux name=mux ! filesink location="$out" \
      videotestsrc num-buffers=75 pattern=ball \
      ! video/x-raw,width=320,height=240,framerate=25/1 ! jpegenc ! queue ! mux. \
      filesrc location="$in" ! wavparse ! audioconvert ! queue ! mux. ;;
  *) echo "encode: unknown kind $kind" >&2; exit 2 ;;
esac
