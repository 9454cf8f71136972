#!/usr/bin/env bash
# check_deb.sh BUILDDIR VERSION GAME: builds the Debian packages of the build with cpack and
# checks them: the files a desktop install needs under /usr with the game in /usr/games, the
# licence and the changelog, the game stripped and finding its files from there, the
# dependencies from dpkg-shlibdeps, the symbols of the built GAME in the -dbgsym package, and
# each package's list of sums naming its own files.
# 77 when the tools are missing.
set -euo pipefail
build=$1 version=$2 built=$3
for tool in cpack dpkg-deb dpkg-shlibdeps file objcopy readelf; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
arch=$(dpkg --print-architecture)
deb=$out/zendrilo_${version}_$arch.deb
dbgsym=$out/zendrilo-dbgsym_${version}_$arch.ddeb
for f in "$deb" "$dbgsym"; do
  [ -f "$f" ] || { echo "no $(basename "$f")"; ls "$out"; exit 1; }
done

failed=0
fail() { echo "$*"; failed=1; }
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for path in /usr/games/zendrilo /usr/share/zendrilo/ZENDRILO.PIC /usr/share/zendrilo/ZENDRILO.HLX \
            /usr/share/applications/io.github.zendrilo.Zendrilo.desktop \
            /usr/share/metainfo/io.github.zendrilo.Zendrilo.metainfo.xml /usr/share/man/man6/zendrilo.6.gz \
            /usr/share/doc/zendrilo/README.md /usr/share/doc/zendrilo/copyright \
            /usr/share/doc/zendrilo/changelog.gz; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
for size in 16 32 48 64 128 256; do
  grep -qx "/usr/share/icons/hicolor/${size}x${size}/apps/zendrilo.png" <<<"$contents" || fail "the package lacks the $size px icon"
done

grep -q 'build-tree' <<<"$contents" && fail "the package holds the build tree's marker: $(grep 'build-tree' <<<"$contents")"
grep -q '^/usr/bin/' <<<"$contents" && fail "the package has a game in /usr/bin: $(grep '^/usr/bin/' <<<"$contents")"
[ "$(dpkg-deb -f "$deb" Package)" = zendrilo ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "Section: $(dpkg-deb -f "$deb" Section)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
dpkg-deb -x "$dbgsym" "$unpacked"
game=$unpacked/usr/games/zendrilo
readelf -S "$game" | grep -qE '\.(debug_info|symtab|comment) ' && fail "the packaged game is not stripped"

# The changelog's newest entry is this version; the copyright file names the licence.
head=$(zcat "$unpacked/usr/share/doc/zendrilo/changelog.gz" | head -1)
[[ $head == "zendrilo ($version) "* ]] || fail "the changelog starts with: $head"
grep -qx 'License: Expat' "$unpacked/usr/share/doc/zendrilo/copyright" || fail "the copyright file names no licence"

# The packaged game, run from another directory, finds its picture and help files in
# /usr/share/zendrilo from /usr/games, as installed.
mkdir "$out/elsewhere"
printf 'wait 1\ntext title.txt\nkey Enter\nwait 0.3\nkey Alt+H\nwait 0.2\nkey h\nwait 0.3\ntext help.txt\n' >"$out/elsewhere/run.script"
(cd "$out/elsewhere" && "$game" --headless --script run.script --data-dir data --seed 3) >"$out/run.log" 2>&1 ||
  { fail "the packaged game did not run:"; cat "$out/run.log"; }
grep -qF 'Welcome to ZENDRILO.' "$out/elsewhere/title.txt" 2>/dev/null || fail "the packaged game showed no title"
grep -qF 'Zendrilo Help' "$out/elsewhere/help.txt" 2>/dev/null || fail "the packaged game showed no help index"
build_id=$(readelf -n "$game" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
symbols=$unpacked/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
if [ -z "$build_id" ] || [ ! -f "$symbols" ]; then
  fail "no debug symbols for build id '$build_id' in the -dbgsym package"
else
  # What the build's game has (debug information unless built without -g) is what they keep.
  for section in .symtab .debug_info; do
    if readelf -S "$built" | grep -qF " $section "; then
      readelf -S "$symbols" 2>/dev/null | grep -qF " $section " || fail "$symbols lacks the $section of the built game"
    fi
  done
fi
# dpkg --verify and debsums check the installed files by the packages' lists of sums.
for package in "$deb" "$dbgsym"; do
  while read -r sum path; do
    [ -f "$unpacked/$path" ] || { fail "$(basename "$package")'s md5sums names $path, which it does not hold"; continue; }
    [ "$(md5sum <"$unpacked/$path" | cut -d' ' -f1)" = "$sum" ] || fail "$(basename "$package")'s md5sums is wrong for $path"
  done < <(dpkg-deb -I "$package" md5sums)
done
[ "$(dpkg-deb -f "$dbgsym" Depends)" = "zendrilo (= $version)" ] || fail "dbgsym Depends: $(dpkg-deb -f "$dbgsym" Depends)"

[ $failed -eq 0 ] || exit 1
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $depends"
echo "$(basename "$dbgsym"): $(stat -c %s "$dbgsym") bytes"
