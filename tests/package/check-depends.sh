#!/usr/bin/env bash
# Checks that the package's Depends name the Debian package of everything the installed
# programs load: each shared library they link, Qt's X11 display plug-in, the GStreamer
# elements the media layer builds or needs to play the types its dialog offers, the MIDI
# soundfont and the layouts' font. A dependency found only on this machine would leave a
# fresh installation without it.
#   check-depends.sh DEB ROOT
set -euo pipefail
deb=${1:?usage: check-depends.sh DEB ROOT} root=${2:?usage: check-depends.sh DEB ROOT}
# Every alternative counts: "a | b" names both.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/[,|]/ /g' | tr -s ' ') "
failed=0
named() { [[ $depends == *" $1 "* ]]; }
# dpkg knows a file by the path its package ships, which merged /usr may hide behind links.
owner() {
  local path real
  real=$(readlink -f "$1")
  for path in "$1" "$real" "${real#/usr}" "$(dirname "$1")/$(basename "$real")"; do
    dpkg-query -S "$path" 2>/dev/null | head -n1 | cut -d: -f1 | grep . && return
  done
  return 0
}
need() {  # WHAT FILE
  local package
  package=$(owner "$2")
  if [[ -z $package ]]; then echo "check-depends: $1: $2 belongs to no package" >&2; failed=1
  elif ! named "$package"; then echo "check-depends: $1 comes from $package, not in Depends" >&2; failed=1
  fi
}

# The libraries a program or its media module names itself; theirs are their packages'
# business.
modules=("$root"/usr/lib/*/tulvex/modules/*.so "$root"/usr/lib/tulvex/modules/*.so)
for program in "$root"/usr/bin/TulvexMP "$root"/usr/bin/Zolap "${modules[@]}"; do
  [[ -e $program ]] || continue
  resolved=$(ldd "$program")
  for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
    lib=$(awk -v n="$soname" '$1 == n && $2 == "=>" {print $3}' <<<"$resolved")
    need "$(basename "$program") links $soname" "${lib:-$soname}"
  done
done

qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins)
need "Qt's X11 display" "$qt_plugins/platforms/libqxcb.so"

# The pipeline and sinks the media layer names, then a demuxer or decoder for each type the
# player's dialog lists (MP3, MIDI, WAV, AVI with MPEG-4 or motion JPEG, MPEG, MOV, WMV,
# WMA, ASF).
elements=(playbin decodebin uridecodebin filesrc audioconvert audioresample videoconvert
  videoscale volume pulsesink alsasink ximagesink waylandsink
  midiparse fluiddec mpegaudioparse mpg123audiodec wavparse avidemux avdec_mpeg4 jpegdec
  mpegpsdemux mpeg2dec qtdemux avdec_h264 avdec_aac asfdemux avdec_wmv2 avdec_wmav2)
for element in "${elements[@]}"; do
  file=$(gst-inspect-1.0 "$element" 2>/dev/null | sed -n 's/^ *Filename *//p' | head -n1)
  if [[ -z $file ]]; then echo "check-depends: no GStreamer element $element here" >&2; failed=1
  else need "element $element" "$file"; fi
done

named sf3-soundfont-gm || { echo "check-depends: no General MIDI soundfont in Depends" >&2; failed=1; }
need "the layouts' font" "$(fc-match -f '%{file}' 'DejaVu Sans')"
exit $failed
