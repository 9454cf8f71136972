#!/usr/bin/env bash
# check_manual.sh PAGE GAME: the manual page as built (compressed or not) renders without a
# warning from man or groff, names the version of GAME, and describes under OPTIONS every option
# that GAME --help lists. 77 when man is missing.
set -euo pipefail
page=$1 game=$2
command -v man >/dev/null || { echo "skipped: man is not installed (scripts/setup installs man-db)"; exit 77; }

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
text=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>"$errors")
if [ -s "$errors" ]; then
  echo "man warned:"; cat "$errors"; exit 1
fi
# Rendered without hyphenation at line ends, so that every option is found whole.
text=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l -Tutf8 "$page" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT; do
  grep -q "^$section\$" <<<"$text" || { echo "no section $section"; exit 1; }
done

# The heading names the version the game reports.
version=$("$game" --version)
grep -qF "\"$version\"" <(zcat -f "$page" | grep '^\.TH ') || { echo "the .TH line does not name \"$version\""; exit 1; }

# Each option --help lists has its own entry under OPTIONS.
described=$(sed -n '/^OPTIONS$/,/^[A-Z][A-Z ]*$/p' <<<"$text" | grep -E '^ {7}-')
options=$("$game" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ -n "$options" ] || { echo "$game --help listed no option"; exit 1; }
missing=0
for option in $options; do
  if ! grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$described"; then
    echo "the manual page's OPTIONS do not describe $option"; missing=1
  fi
done
[ $missing -eq 0 ] || exit 1
echo "rendered cleanly; names all of:" $options
