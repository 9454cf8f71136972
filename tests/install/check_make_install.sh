#!/usr/bin/env bash
# check_make_install.sh SOURCEDIR BUILDDIR: `make install` of the built tree (not built again)
# under a DESTDIR into a prefix, both with spaces in their names, then `make uninstall`: the list
# of installed files names them where they are, under DESTDIR, and uninstalling removes them and
# the game's own directories, also when the player has removed one of them already. 77 when
# make is missing.
set -euo pipefail
source=$1 build=$2
command -v make >/dev/null || { echo "skipped: make is not installed"; exit 77; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zendrilo make install.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
dest="$tmp/dest dir" prefix="/opt/the game" list="$tmp/installed files.txt"
# -o game-files: the build tree is taken as it is. The flags of a make that runs the tests stay out.
mk() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source" GAME_BUILD="$build" INSTALLED="$list" "$@"; }
mk -o game-files DESTDIR="$dest" PREFIX="$prefix" install \
  >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }

failed=0
fail() { echo "$*"; failed=1; }
[ -x "$dest$prefix/bin/zendrilo" ] || fail "no $dest$prefix/bin/zendrilo"
[ -f "$dest$prefix/share/zendrilo/ZENDRILO.PIC" ] || fail "no $dest$prefix/share/zendrilo/ZENDRILO.PIC"
[ "$(wc -l <"$list")" -ge 10 ] || fail "the list names too few files: $(cat "$list")"
outside=$(grep -vF "$dest$prefix/" "$list" || true)
[ -z "$outside" ] || fail "the list names files outside DESTDIR: $outside"
while IFS= read -r f || [ -n "$f" ]; do [ -f "$f" ] || fail "listed but not installed: $f"; done <"$list"
[ $failed -eq 0 ] || exit 1

rm -rf "$dest$prefix/share/doc/zendrilo"
mk uninstall >"$tmp/uninstall.log" 2>&1 || { cat "$tmp/uninstall.log"; exit 1; }
left=$(find "$dest" -type f)
[ -z "$left" ] || { echo "left after make uninstall: $left"; exit 1; }
for dir in share/zendrilo share/doc/zendrilo; do
  [ ! -e "$dest$prefix/$dir" ] || { echo "make uninstall left $dir"; exit 1; }
done
[ ! -e "$list" ] || { echo "make uninstall kept its list"; exit 1; }
echo "installed and uninstalled under '$dest$prefix'"
