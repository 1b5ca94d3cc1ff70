#!/usr/bin/env bash
# Start-up time of each program's window against a minimal Qt Widgets window, on the test
# display: scripts/build.sh first, then bench/startup.sh [RUNS].
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${TULVEX_BUILD_DIR:-build}/bin
runs=${1:-21}
peers=("Tulvex Multimedia Player" "$bin/TulvexMP")
[[ -x $bin/Zolap ]] && peers+=("Zolap 0.02" "$bin/Zolap")
exec scripts/test-env.sh --state "${TULVEX_BUILD_DIR:-build}/test-state" \
  "$bin/bench_startup" "$runs" "${peers[@]:0:2}" "Minimal Window" "$bin/bench_minimal_window" "${peers[@]:2}"
