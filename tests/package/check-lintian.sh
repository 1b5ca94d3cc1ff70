#!/usr/bin/env bash
# Runs Debian's package checker on the package with every tag it can show, informational and
# pedantic ones too: the hardening tags are informational, and a reviewer reads all of them.
#   check-lintian.sh DEB hardened|unhardened
# "unhardened": the build was made without the hardening flags on purpose (a sanitizer
# build), so the tags that say so are passed over; every other tag still fails.
set -euo pipefail
deb=${1:?usage: check-lintian.sh DEB hardened|unhardened}
suppress=binary-has-unneeded-section
case "${2:?usage: check-lintian.sh DEB hardened|unhardened}" in
  hardened) ;;
  unhardened) suppress+=,hardening-no-bindnow,hardening-no-fortify-functions,hardening-no-relro,hardening-no-pie ;;
  *) echo "check-lintian: say hardened or unhardened, not '$2'" >&2; exit 2 ;;
esac
command -v lintian >/dev/null || { echo "check-lintian: lintian is not installed (scripts/install-deps.sh test installs it)" >&2; exit 1; }
# CPack's strip keeps the compilers' .comment notes, which only cost a few hundred bytes.
lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic \
  --suppress-tags "$suppress" "$deb" 2> >(grep -v 'running with root privileges' >&2)
