#!/usr/bin/env bash
# Builds the Debian package from the build tree BUILD into OUT and unpacks it into OUT/root,
# as dpkg would lay it out, without installing it.
#   make-package.sh BUILD OUT
set -euo pipefail
build=${1:?usage: make-package.sh BUILD OUT} out=${2:?usage: make-package.sh BUILD OUT}
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
debs=("$out"/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "make-package: expected one .deb in $out" >&2; exit 1; }
ln -sf "$(basename "${debs[0]}")" "$out/package.deb"
dpkg-deb -x "${debs[0]}" "$out/root"
