#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and fuzzes the clip reader for SECONDS
# (default 60), starting from the shipped clips. Findings are written to build-fuzz/findings/.
#
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
command -v clang++ >/dev/null || { echo "fuzz: needs clang (apt-get install clang)" >&2; exit 1; }
build=${TULVEX_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"
mkdir -p "$build/corpus/clip_reader" "$build/findings"
"$build/clip_reader_fuzz" -max_total_time="$seconds" -max_len=65536 \
  -artifact_prefix="$build/findings/" "$build/corpus/clip_reader" "$build/seeds/clip_reader"
