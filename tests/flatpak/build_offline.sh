#!/usr/bin/env bash
# build_offline.sh SOURCEDIR WORKDIR GAME PLAYER_HOME: `make flatpak` against a stand-in for the
# freedesktop runtime and SDK made from this machine's packages (tools/flatpak), with nothing
# fetched; then the bundle installed, with the stand-in runtime, for a player whose home is
# PLAYER_HOME (flatpak's user installation in PLAYER_HOME/flatpak). The stand-in and the build
# stay in WORKDIR for the next run; the stand-in is made again once the system's packages, the
# runtime's version or its maker changed. 77 when flatpak, flatpak-builder or bubblewrap is
# missing or bubblewrap can't make a sandbox here.
set -euo pipefail
source=$1 work=$2 game=$3 player=$4
manifest=$source/dist/flatpak/io.github.zendrilo.Zendrilo.yml
maker=$source/tools/flatpak/standin_runtime.sh
app=io.github.zendrilo.Zendrilo

for tool in flatpak flatpak-builder bwrap eu-strip make; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup flatpak installs it)"; exit 77; }
done
if ! out=$(bwrap --ro-bind / / --dev /dev --proc /proc --unshare-all true 2>&1); then
  echo "skipped: bubblewrap can't make a sandbox here: $out"
  exit 77
fi
for tool in ninja appstream-compose; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool, for the stand-in SDK, is not installed (scripts/setup test)"; exit 77; }
done

# Seconds since a time in nanoseconds, to a tenth.
seconds_since() { local t=$((($(date +%s%N) - $1) / 100000000)); echo "$((t / 10)).$((t % 10))"; }

version=$(sed -n "s/^runtime-version: *'\([^']*\)'.*/\1/p" "$manifest")
mkdir -p "$work"
# The stand-in runtime, and the build's own user installation that holds it.
repo=$work/runtime/repo
export HOME=$work/home FLATPAK_USER_DIR=$work/installation
mkdir -p "$HOME"
# What the stand-in is made from: its maker, the runtime's version, the libraries the game
# loads and the system's packages.
made_from=$({ cat "$maker"; echo "$version"; ldd "$game" | awk '{print $1}'; cat /var/lib/dpkg/status; } | sha256sum)
if [ "$(cat "$work/runtime/made" 2>/dev/null)" != "$made_from" ]; then
  started=$(date +%s%N)
  rm -rf "$work/runtime" "$FLATPAK_USER_DIR"
  bash "$maker" "$manifest" "$game" "$work/runtime"
  echo "$made_from" >"$work/runtime/made"
  echo "stand-in runtime made in $(seconds_since "$started") s"
fi
flatpak --user remote-add --if-not-exists --no-gpg-verify standin "$repo"
flatpak --user install -y --noninteractive --or-update standin "org.freedesktop.Platform//$version" \
  "org.freedesktop.Sdk//$version" >/dev/null

# make flatpak itself, its packages there (or this is skipped): a test installs nothing.
started=$(date +%s%N)
log=$work/make.log
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source" -o setup-flatpak FLATPAK_BUILD="$work/build" JOBS=4 \
  flatpak >"$log" 2>&1 || { tail -40 "$log"; exit 1; }
bundle=$work/build/zendrilo.flatpak
echo "make flatpak: $(seconds_since "$started") s, $bundle $(stat -c %s "$bundle") bytes"

# The player's installation: the runtime from the stand-in's repository, then the bundle.
export HOME=$player FLATPAK_USER_DIR=$player/flatpak
mkdir -p "$HOME"
flatpak --user remote-add --if-not-exists --no-gpg-verify standin "$repo"
flatpak --user install -y --noninteractive standin "org.freedesktop.Platform//$version" >/dev/null
flatpak --user install -y --noninteractive --bundle "$bundle" >/dev/null
flatpak --user info --show-permissions "$app"
