#!/bin/sh
# run_under_wine.sh TEST.EXE: runs the Windows file test under Wine, in a fresh Wine prefix of
# its own whose player's name is in no code page (Wine names the profile after $USER); the
# prefix goes afterwards. Exits 77 (skipped), saying why, without Wine or without the test,
# which the build makes only where the mingw-w64 cross-compiler is.
set -eu
exe=$1
if [ ! -f "$exe" ]; then
  echo "skipped: no $exe (the build found no x86_64-w64-mingw32-g++-posix or no /usr/src/googletest: scripts/setup windows test)"
  exit 77
fi
if ! command -v wine >/dev/null 2>&1; then
  echo "skipped: Wine is not installed (scripts/setup windows)"
  exit 77
fi
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zen-wine-files.XXXXXX")
# Only this prefix's own server is stopped.
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
WINEPREFIX="$prefix" WINEDEBUG=-all USER='Zoë Ωmega' wine "$exe"
