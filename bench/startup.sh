#!/usr/bin/env bash
# Start-up time of each program's window against a minimal Qt Widgets window, on the test
# display: scripts/build.sh first, then bench/startup.sh [RUNS].
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${TULVEX_BUILD_DIR:-build}/bin
runs=${1:-21}
exec scripts/test-env.sh --state "${TULVEX_BUILD_DIR:-build}/test-state" \
  "$bin/bench_startup" "$runs" "Minimal Window" "$bin/bench_minimal_window" \
  "Minimal Window With Menu" "$bin/bench_minimal_menu_window" \
  "Tulvex Multimedia Player" "$bin/TulvexMP" "Zolap 0.02" "$bin/Zolap"
