#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest inside the test
# environment (Xvfb and a PulseAudio null sink). Exits non-zero when anything fails.
#
#   scripts/test.sh              the normal build, in build/
#   scripts/test.sh --sanitize   with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
#   scripts/test.sh --thread     with ThreadSanitizer, in build-tsan/: the media layer's and the
#                                media player's tests only, where GStreamer's threads meet ours
#
# Extra options for CMake can come in TULVEX_CMAKE_ARGS (CI gives -DTULVEX_WERROR=ON), and how
# many tests run at once in TULVEX_TEST_JOBS (default: one a core; less on a shared machine).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TULVEX_BUILD_DIR:-build}
options=()
selection=()
case "${1:-}" in
  ""|--sanitize|--thread) ;;
  *) echo "test: unknown option '$1' (choose --sanitize or --thread)" >&2; exit 2 ;;
esac
if [[ ${1:-} == --thread ]]; then
  build=${TULVEX_BUILD_DIR:-build-tsan}
  options=(-DTULVEX_SANITIZE=thread)
  # Not the cases that count this process's wake-ups while a video or a sound sits halted:
  # the sanitizer's own background thread wakes ten times a second and is all they would
  # measure.
  selection=(-R '^(mci|mediaplayer)_' -E 'NothingWakesWhileTheVideoSitsStopped|AHaltedSoundWakesNothing')
  # GLib, GStreamer, Qt and the sound server's client are not instrumented: the sanitizer
  # sees only the allocations and locks their code makes through the C library, never the
  # atomics and futexes their locking rests on, and reports their own data as racing with
  # itself (thousands of reports a run). It is told to ignore what their code does and to
  # check all of ours, including ours called on their streaming threads (a suppression by
  # library name would hide exactly those, since their frames are on the stack).
  # tests/tsan.supp holds what is left of their internals, each with its reason.
  # QProcess starts a child with a clone that shares the parent's memory until the child
  # execs; the sanitizer's bookkeeping for the child then marks the parent itself as forked,
  # and by default kills it at its next new thread (the sound-server failure cases hung on
  # their dead process). Nothing but exec runs in such a child, so it is allowed.
  export TSAN_OPTIONS=ignore_noninstrumented_modules=1:die_after_fork=0:suppressions=$PWD/tests/tsan.supp:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}
elif [[ ${1:-} == --sanitize ]]; then
  build=${TULVEX_BUILD_DIR:-build-asan}
  options=(-DTULVEX_SANITIZE=ON)
  # GStreamer and fontconfig keep caches for the life of the process by design; leaks are
  # not what this build is for. Any other finding stops the test that caused it.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
scripts/install-deps.sh test
# shellcheck disable=SC2086
TULVEX_BUILD_DIR=$build scripts/build.sh "${options[@]}" ${TULVEX_CMAKE_ARGS:-}
scripts/test-env.sh --state "$build/test-state" \
  ctest --test-dir "$build" --output-on-failure -j "${TULVEX_TEST_JOBS:-$(nproc)}" --timeout 300 "${selection[@]}"
