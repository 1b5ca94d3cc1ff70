#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest inside the test
# environment (Xvfb and a PulseAudio null sink). Exits non-zero when anything fails.
#
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
options=()
if [[ ${1:-} == --sanitize ]]; then
  build=${TULVEX_BUILD_DIR:-build-asan}
  options=(-DTULVEX_SANITIZE=ON)
  # GStreamer and fontconfig keep caches for the life of the process by design; leaks are
  # not what this build is for. Any other finding stops the test that caused it.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
scripts/install-deps.sh test
TULVEX_BUILD_DIR=$build scripts/build.sh "${options[@]}"
scripts/test-env.sh --state "$build/test-state" \
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
