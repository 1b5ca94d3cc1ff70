#!/usr/bin/env bash
# Follows the README's two install routes as written, on this machine: the package through
# apt-get (installed, checked, removed again) and the system-wide install into a scratch
# prefix. It changes the system, so CI runs it, not the test suite.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/as-root.sh
failed=0
check() { [[ -e $1 ]] || { echo "install-routes: $1 is missing" >&2; failed=1; }; }

scripts/package.sh --install >/dev/null
for f in /usr/bin/TulvexMP /usr/bin/Zolap /usr/share/man/man1/TulvexMP.1.gz \
         /usr/share/tulvex/tulvex-shell.rcc /usr/share/tulvex/samples/tune.mp3; do check "$f"; done
man -w TulvexMP >/dev/null 2>&1 || [[ ! -x /usr/bin/man ]] || { echo "install-routes: man finds no page" >&2; failed=1; }
as_root apt-get remove -y -qq tulvex >/dev/null
[[ ! -e /usr/bin/TulvexMP ]] || { echo "install-routes: removing the package left /usr/bin/TulvexMP" >&2; failed=1; }

prefix=$(mktemp -d)
trap 'as_root rm -rf "$prefix"' EXIT
scripts/install.sh "$prefix" >/dev/null
for f in "$prefix/bin/TulvexMP" "$prefix/bin/Zolap" "$prefix/share/tulvex/tulvex-shell.rcc" \
         "$prefix/share/applications/org.tulvex.Zolap.desktop"; do check "$f"; done
[[ $failed -eq 0 ]] && echo "install-routes: the package and the system-wide install both work"
exit $failed
