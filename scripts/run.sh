#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: TulvexMP (default) or Zolap.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-TulvexMP}
case "$program" in
  TulvexMP|Zolap) ;;
  *) echo "run: unknown program '$program' (choose TulvexMP or Zolap)" >&2; exit 2 ;;
esac
# Before anything is installed or built: without a display there is nothing to show it on.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "run: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "run: start it from a desktop session, or under a virtual one (Debian package xvfb): xvfb-run -a scripts/run.sh $program" >&2
  exit 1
fi
scripts/install-deps.sh run
scripts/build.sh
exec "${TULVEX_BUILD_DIR:-build}/bin/$program"
