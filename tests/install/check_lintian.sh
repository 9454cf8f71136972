#!/usr/bin/env bash
# check_lintian.sh SOURCEDIR DEBBUILD: `make deb` into DEBBUILD (the packages built as a release
# builds them, with Debian's hardening flags), then lintian on the package: no error, no
# warning, and none of its notes on hardening or on sections the game does not need. 77 when
# lintian or dpkg-buildflags is missing.
set -euo pipefail
source=$1 debbuild=$2
for tool in lintian dpkg-buildflags make; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup test installs it)"; exit 77; }
done

# -o setup-deb: the packages are there (or the test is skipped); a test installs nothing.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source" -o setup-deb DEB_BUILD="$debbuild" JOBS=4 deb \
  >"$log" 2>&1 || { cat "$log"; exit 1; }
deb=$(ls "$debbuild"/zendrilo_*.deb)

report=$(lintian --info --display-level '>=pedantic' "$deb" 2>&1) || true
echo "$report"
bad=$(grep -E '^(E|W): |^I: [^ ]+ (hardening-|binary-has-unneeded-section)' <<<"$report" || true)
[ -z "$bad" ] || { echo "lintian objects to $(basename "$deb")"; exit 1; }
echo "lintian: $(basename "$deb") clean"
