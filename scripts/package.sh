#!/usr/bin/env bash
# Builds the Debian package as shipped (hardened, without the tests and benchmarks) into
# build-package/ and prints its path; with --install, installs it through apt-get, which
# brings what it depends on.
#
#   scripts/package.sh [--install]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/as-root.sh
install=0
case "${1:-}" in
  "") ;;
  --install) install=1 ;;
  *) echo "package: unknown option '$1' (the only one is --install)" >&2; exit 2 ;;
esac
build=${TULVEX_PACKAGE_DIR:-build-package}
scripts/install-deps.sh run
TULVEX_BUILD_DIR=$build scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVEX_BUILD_TESTS=OFF
rm -f "$build"/tulvex_*.deb
(cd "$build" && cpack -G DEB >cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/tulvex_*.deb)
echo "$PWD/$deb"
if [[ $install -eq 1 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get install -y -qq "$PWD/$deb"
fi
