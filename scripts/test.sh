#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest inside the test
# environment (Xvfb and a PulseAudio null sink). Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh
scripts/test-env.sh --state "$build/test-state" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
