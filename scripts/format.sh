#!/usr/bin/env bash
# Formats every tracked C++ file by the committed .clang-format, or with --check only lists
# the files that differ from it and exits non-zero if any does (what CI runs).
#
#   scripts/format.sh            rewrite the files in place
#   scripts/format.sh --check    change nothing; name each file that needs formatting
#
# Only files git tracks are touched, so build trees and generated sources are left alone.
# clang-format comes with `scripts/install-deps.sh test`; its version decides some details of
# the output, so the one from Debian 12 is the reference.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "format: unknown option '$1' (only --check)" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null ||
  { echo "format: clang-format is missing; scripts/install-deps.sh test installs it" >&2; exit 1; }

files=()
while IFS= read -r -d '' f; do files+=("$f"); done \
  < <(git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.cxx')
[[ ${#files[@]} -gt 0 ]] || { echo "format: no tracked C++ files found" >&2; exit 1; }

if [[ $check -eq 0 ]]; then
  clang-format -i --style=file -- "${files[@]}"
  exit 0
fi

# One file a call, so that a file's name is printed exactly as git holds it.
mapfile -t differ < <(printf '%s\0' "${files[@]}" | xargs -0 -P 4 -I{} \
  sh -c 'clang-format --style=file --dry-run --Werror -- "$1" >/dev/null 2>&1 || echo "$1"' _ {} |
  sort)
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "format: ${#differ[@]} of ${#files[@]} files differ from .clang-format:" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "format: scripts/format.sh rewrites them" >&2
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
