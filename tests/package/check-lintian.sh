#!/usr/bin/env bash
# Runs Debian's package checker on the package with every tag it can show, informational and
# pedantic ones too: the hardening tags are informational, and a reviewer reads all of them.
#   check-lintian.sh DEB
set -euo pipefail
deb=${1:?usage: check-lintian.sh DEB}
command -v lintian >/dev/null || { echo "check-lintian: lintian is not installed (scripts/install-deps.sh test installs it)" >&2; exit 1; }
# CPack's strip keeps the compilers' .comment notes, which only cost a few hundred bytes.
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
  --suppress-tags binary-has-unneeded-section "$deb" 2> >(grep -v 'running with root privileges' >&2)
