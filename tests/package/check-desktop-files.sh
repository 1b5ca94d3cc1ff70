#!/usr/bin/env bash
# Checks an installation under ROOT/PREFIX as a desktop sees it: both programs in bin/, each
# menu entry and metainfo file valid, naming an installed program and an icon installed in
# both sizes, the metainfo naming its menu entry, and the sample files in the data folder.
#   check-desktop-files.sh ROOT PREFIX
set -euo pipefail
root=${1:?usage: check-desktop-files.sh ROOT PREFIX} prefix=${2:?usage: check-desktop-files.sh ROOT PREFIX}
top=$root$prefix
failed=0
fail() { echo "check-desktop-files: $*" >&2; failed=1; }

for program in TulvexMP Zolap; do
  id=org.tulvex.$program
  entry=$top/share/applications/$id.desktop
  metainfo=$top/share/metainfo/$id.metainfo.xml
  [[ -x $top/bin/$program ]] || fail "$program is not installed in $prefix/bin"
  [[ -f $entry ]] || { fail "no menu entry $entry"; continue; }
  desktop-file-validate "$entry" || fail "$entry does not validate"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [[ -x $top/bin/${exec_line%% *} ]] || fail "$entry starts '${exec_line}', not an installed program"
  grep -qx 'Name\[pl\]=.*' "$entry" && grep -qx 'Comment\[pl\]=.*' "$entry" ||
    fail "$entry has no Polish name or comment"
  grep -q '^Categories=AudioVideo;' "$entry" || fail "$entry is not under AudioVideo"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  png=$top/share/icons/hicolor/32x32/apps/$icon.png
  svg=$top/share/icons/hicolor/scalable/apps/$icon.svg
  [[ $(identify -format '%wx%h' "$png" 2>/dev/null) == 32x32 ]] || fail "no 32x32 icon at $png"
  grep -q '<svg' "$svg" 2>/dev/null && grep -q 'viewBox="0 0 32 32"' "$svg" ||
    fail "no scalable icon at $svg"
  [[ -f $metainfo ]] || { fail "no metainfo $metainfo"; continue; }
  appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo" >&2; fail "$metainfo does not validate"; }
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not name its menu entry"
  grep -q '<screenshot' "$metainfo" && grep -q '<release ' "$metainfo" ||
    fail "$metainfo lacks a screenshot or a release"
done

for sample in chime.wav tune.mp3 tune.mid ball.avi; do
  file=$top/share/tulvex/samples/$sample
  [[ -s $file ]] || { fail "no sample $file"; continue; }
  found=$(gst-discoverer-1.0 "$file" 2>&1 || true)
  [[ $found == *"Duration: 0:00:0"[1-9]* ]] || fail "$file does not play: $found"
done
exit $failed
