#!/usr/bin/env bash
# Installs both programs system-wide from a build without the tests (default prefix
# /usr/local). What they need at run time comes from scripts/install-deps.sh; the Debian
# package (scripts/package.sh) is the other way, one apt can remove again.
#
#   scripts/install.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/as-root.sh
prefix=${1:-/usr/local}
build=${TULVEX_PACKAGE_DIR:-build-package}
scripts/install-deps.sh run
TULVEX_BUILD_DIR=$build scripts/build.sh -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTULVEX_BUILD_TESTS=OFF
as_root cmake --install "$build" --prefix "$prefix"
