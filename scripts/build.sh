#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $TULVEX_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
