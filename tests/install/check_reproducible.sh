#!/usr/bin/env bash
# check_reproducible.sh game SOURCEDIR CMAKE CXX | deb SOURCEDIR: builds the same sources twice,
# in two new directories of different names and lengths, side by side, and compares the results
# byte for byte: `game` the game alone in Release, `deb` the Debian packages as `make deb` makes
# them. Neither result may name the source directory or either build directory. Prints the time
# and the sizes. 77 when a tool is missing.
set -euo pipefail
mode=$1 source=$2
case $mode in
  game) cmake=$3 cxx=$4 tools="cmp" ;;
  deb) tools="make cmp dpkg-deb dpkg-buildflags dpkg-parsechangelog" ;;
  *) echo "usage: $0 game SOURCEDIR CMAKE CXX | deb SOURCEDIR"; exit 2 ;;
esac
for tool in $tools; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zendrilo-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
one=$tmp/one two=$tmp/the-second-build
build() {  # build DIR: the build's log is DIR.log
  if [ "$mode" = game ]; then
    "$cmake" -S "$source" -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
      -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF &&
      "$cmake" --build "$1" -j 4 --target zendrilo
  else
    # -o setup-deb: the packages are there (or the test is skipped); a test installs nothing.
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source" -o setup-deb DEB_BUILD="$1" JOBS=4 deb
  fi
}
start=$(date +%s%N)
build "$one" >"$one.log" 2>&1 &
first=$!
build "$two" >"$two.log" 2>&1 || { cat "$two.log"; exit 1; }
wait $first || { cat "$one.log"; exit 1; }
tenths=$((($(date +%s%N) - start) / 100000000))

if [ "$mode" = game ]; then
  results=(src/frame/zendrilo)
else
  arch=$(dpkg --print-architecture)
  version=$(dpkg-parsechangelog -l "$source/dist/changelog" -SVersion)
  results=("zendrilo_${version}_$arch.deb" "zendrilo-dbgsym_${version}_$arch.ddeb")
fi
failed=0
fail() { echo "$*"; failed=1; }
for result in "${results[@]}"; do
  for dir in "$one" "$two"; do
    [ -f "$dir/$result" ] || { echo "no $dir/$result"; exit 1; }
  done
  cmp -s "$one/$result" "$two/$result" || fail "$result differs between the two builds: $(cmp "$one/$result" "$two/$result" || true)"
  echo "$result: $(stat -c %s "$one/$result") bytes"
done

# What names a directory: the built files themselves, and what the packages hold.
looked=()
for dir in "$one" "$two"; do
  for result in "${results[@]}"; do
    if [[ $result == *deb ]]; then
      dpkg-deb --raw-extract "$dir/$result" "$dir/$result.unpacked"
      looked+=("$dir/$result.unpacked")
    else
      looked+=("$dir/$result")
    fi
  done
done
for path in "$source" "$one" "$two"; do
  named=$(grep -rlaF -- "$path" "${looked[@]}" || true)
  [ -z "$named" ] || fail "$path is named in: $named"
done

[ $failed -eq 0 ] || exit 1
echo "the same in both builds, naming neither; the two built side by side in $((tenths / 10)).$((tenths % 10)) s"
