#!/usr/bin/env bash
# validate.sh desktop|appstream CMAKE BUILDDIR [SOURCEDIR]: installs the build into a temporary
# prefix and validates its desktop entry (desktop-file-validate) or its AppStream data with the
# tree it refers to (appstreamcli, strict, no network). Any message fails; 77 when the tool is
# missing. The AppStream data's newest release is also the newest entry of SOURCEDIR's
# dist/changelog, and each screenshot it names from the repository is a file of SOURCEDIR.
set -euo pipefail
kind=$1 cmake=$2 build=$3 source=${4:-}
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

  failed=0
  release=$(grep -o -m1 '<release version="[^"]*" date="[^"]*"' "${metainfo[0]}" || true)
  entry=$(head -1 "$source/dist/changelog" | sed -n 's/^zendrilo (\([^)]*\)).*/\1/p')
  signed=$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$source/dist/changelog")
  expected="<release version=\"$entry\" date=\"$(date -u -d "$signed" +%F)\""
  [ "$release" = "$expected" ] || { echo "the newest release is $release, the changelog's $expected"; failed=1; }
  prefix_url=https://raw.githubusercontent.com/zendrilo/zendrilo/main/
  shots=$(grep -o "<image[^>]*>[^<]*" "${metainfo[0]}" | sed 's/.*>//')
  [ -n "$shots" ] || { echo "no screenshots"; failed=1; }
  for url in $shots; do
    case $url in
      "$prefix_url"*) [ -f "$source/${url#"$prefix_url"}" ] || { echo "no file for the screenshot $url"; failed=1; } ;;
      *) echo "a screenshot from elsewhere than the repository: $url"; failed=1 ;;
    esac
  done
  [ $failed -eq 0 ] || exit 1
  echo "the newest release $entry as the changelog's; screenshots: ${shots//$prefix_url/}"
fi
