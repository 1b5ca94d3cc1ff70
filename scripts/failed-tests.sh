#!/usr/bin/env bash
# Prints, for each build tree named, the tests its last CTest run failed and the lines of
# their output that say why (GoogleTest's failure lines, a sanitizer's verdict, a timeout),
# so that the end of a long log, which is often all that is kept, names what failed.
#
#   scripts/failed-tests.sh build build-asan
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
for tree in "$@"; do
  log=$tree/Testing/Temporary/LastTest.log
  # CTest leaves the list of an earlier run's failures when a later run passes: the run's
  # own log is what tells.
  [[ -f $log ]] || continue
  # Within each failed test's output: the lines that carry the verdict, at most 12 a test.
  report=$(awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); n = 0; buf = "" }
    /^Output:$/ { inside = 1; next }
    /^<end of output>$/ { inside = 0; next }
    # The line after a failure is its message where the test gave no comparison.
    inside && n < 12 && (after || /(Failure|Expected|Which is|actual|Value of|ERROR|Sanitizer|timed out|terminate|Segmentation|Aborted)/) {
      buf = buf "      " substr($0, 1, 200) "\n"; n++
    }
    { after = inside && /Failure$/ }
    !inside && /^Test time = / { took = $0 }
    !inside && /^Test Failed\.$/ {
      printf "  %s (%s)\n%s", name, took, (buf == "" ? "      (no failure line: see the log)\n" : buf)
    }
  ' "$log")
  if [[ -n $report ]]; then printf -- '--- failed in %s:\n%s\n' "$tree" "$report"; fi
done
