#!/usr/bin/env bash
# check_setup.sh SOURCEDIR: what each make target asks apt for, with stand-ins for apt-get,
# dpkg-query, sudo and cmake on PATH (nothing is installed or built). make run asks for the
# game's packages and no test tool, builds the game alone and starts it; make test's set-up asks
# for every package any test needs; a package already there is not asked for again.
set -euo pipefail
source=$1
command -v make >/dev/null || { echo "skipped: make is not installed"; exit 77; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
# dpkg-query -W -f='${Status}' NAME: installed when NAME is a line of $tmp/installed.
cat >"$tmp/bin/dpkg-query" <<'FAKE'
#!/bin/sh
for name; do :; done
grep -qxF "$name" "$FAKE_DIR/installed" && printf 'install ok installed' && exit 0
exit 1
FAKE
cat >"$tmp/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$FAKE_DIR/apt.log"
[ ! -e "$FAKE_DIR/apt-fails" ]
FAKE
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
printf '#!/bin/sh\necho "$*" >>"$FAKE_DIR/cmake.log"\n' >"$tmp/bin/cmake"
mkdir -p "$tmp/game/src/frame"
printf '#!/bin/sh\necho "$*" >>"$FAKE_DIR/game.log"\n' >"$tmp/game/src/frame/zendrilo"
chmod +x "$tmp"/bin/* "$tmp/game/src/frame/zendrilo"

# Runs a make target with nothing installed, or with INSTALLED (a file of names); prints the
# packages apt-get was asked to install, one a line.
asked() {
  local target=$1 installed=${2:-/dev/null}
  rm -f "$tmp"/*.log
  cp "$installed" "$tmp/installed"
  FAKE_DIR=$tmp PATH="$tmp/bin:$PATH" env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL \
    make -s -C "$source" GAME_BUILD="$tmp/game" ARGS="--seed 5" "$target" >"$tmp/make.out" 2>&1 ||
    { echo "make $target failed:"; cat "$tmp/make.out"; return 1; }
  [ ! -f "$tmp/apt.log" ] || sed -n 's/^install -y -q --no-install-recommends //p' "$tmp/apt.log" | tr ' ' '\n' | sort -u
}

failed=0
fail() { echo "$*"; failed=1; }
# The names of $2... that the list $1 holds.
has_any() { { grep -xF -f <(printf '%s\n' "${@:2}") <<<"$1" || true; } | tr '\n' ' '; }

# The tools of the tests that would otherwise be skipped, and of the builds only tests need.
test_only=(googletest libgtest-dev libbenchmark-dev xvfb libxtst-dev libxdamage-dev clang
           libclang-rt-14-dev emscripten chromium lintian desktop-file-utils appstream man-db ninja-build
           appstream-util)

run=$(asked run)
for p in build-essential cmake libsdl2-dev libpng-dev console-setup-linux; do
  grep -qx "$p" <<<"$run" || fail "make run does not ask for $p: $run"
done
extra=$(has_any "$run" "${test_only[@]}")
[ -z "$extra" ] || fail "make run asks for what only tests need: $extra"
configure=$(head -1 "$tmp/cmake.log")
for flag in "-B $tmp/game" -DZENDRILO_TESTS=OFF -DZENDRILO_BENCH=OFF; do
  grep -qF -- "$flag" <<<"$configure" || fail "make run configures without $flag: $configure"
done
grep -qxE -- "--build $tmp/game -j [0-9]+ --target zendrilo" <(sed -n 2p "$tmp/cmake.log") ||
  fail "make run builds more than the game: $(sed -n 2p "$tmp/cmake.log")"
[ "$(cat "$tmp/game.log" 2>/dev/null)" = "--seed 5" ] || fail "make run did not start the game with ARGS"

# With the game's packages there, make run asks apt for nothing, not even an update.
asked run <(printf '%s\n' $run) >/dev/null
[ ! -f "$tmp/apt.log" ] || fail "make run with its packages there ran apt-get $(cat "$tmp/apt.log")"

# make web and make deb: the game's packages and their own; make flatpak only its own, as
# the game is built in the SDK.
web=$(asked setup-web) deb=$(asked setup-deb) flatpak=$(asked setup-flatpak)
for p in cmake emscripten; do grep -qx "$p" <<<"$web" || fail "make web's set-up does not ask for $p"; done
for p in cmake dpkg-dev; do grep -qx "$p" <<<"$deb" || fail "make deb's set-up does not ask for $p"; done
for p in flatpak flatpak-builder; do grep -qx "$p" <<<"$flatpak" || fail "make flatpak's set-up does not ask for $p"; done
extra=$(has_any "$deb" "${test_only[@]}")
[ -z "$extra" ] || fail "make deb asks for what only tests need: $extra"
extra=$(has_any "$flatpak" "${test_only[@]}" build-essential cmake libsdl2-dev)
[ -z "$extra" ] || fail "make flatpak asks for what the SDK has or only tests need: $extra"

# make test (and CI on a fresh machine) gets every package of every purpose and every test tool.
all=$(asked setup-test)
for p in $(sort -u <<<"$run"$'\n'"$web"$'\n'"$deb"$'\n'"$flatpak") "${test_only[@]}" g++-mingw-w64-x86-64-posix wine64; do
  grep -qx "$p" <<<"$all" || fail "make test's set-up does not ask for $p"
done

# A failed apt-get stops make run before anything is built.
touch "$tmp/apt-fails"
asked run >/dev/null 2>&1 && fail "make run went on after apt-get failed"
[ ! -f "$tmp/cmake.log" ] || fail "make run configured after apt-get failed"
rm "$tmp/apt-fails"

status=0
bash "$source/scripts/setup" gmae >/dev/null 2>&1 || status=$?
[ $status -eq 2 ] || fail "scripts/setup with an unknown group ended with $status, not 2"

[ $failed -eq 0 ] || exit 1
echo "make run asks for: $(sort -u <<<"$(asked run)" | tr '\n' ' ')"
