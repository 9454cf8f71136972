#!/usr/bin/env bash
# validate.sh desktop|appstream CMAKE BUILDDIR: installs the build into a temporary prefix and
# validates its desktop entry (desktop-file-validate) or its AppStream data with the tree it
# refers to (appstreamcli, strict, no network). Any message fails; 77 when the tool is missing.
set -euo pipefail
kind=$1 cmake=$2 build=$3
case $kind in
  desktop) tool=desktop-file-validate ;;
  appstream) tool=appstreamcli ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

if [ "$kind" = desktop ]; then
  entries=("$prefix"/share/applications/*.desktop)
  [ -f "${entries[0]}" ] || { echo "no desktop entry installed"; exit 1; }
  out=$(desktop-file-validate "${entries[@]}" 2>&1) || { echo "$out"; exit 1; }
  # Warnings and hints leave the status 0: they fail here too.
  [ -z "$out" ] || { echo "$out"; exit 1; }
  echo "valid: ${entries[*]##*/}"
else
  metainfo=("$prefix"/share/metainfo/*.xml)
  [ -f "${metainfo[0]}" ] || { echo "no AppStream file installed"; exit 1; }
  appstreamcli validate --strict --no-net "${metainfo[@]}"
  # The tree: the launchable desktop entry and what it names must be there too.
  appstreamcli validate-tree --strict --no-net "$prefix"
fi
