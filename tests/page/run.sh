#!/usr/bin/env bash
# The browser test: puppeteer-core installed from the lock file into the web build tree,
# then the checks in headless Chromium.   tests/page/run.sh WEB_BUILD NATIVE_BUILD
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
web="$(cd "$1" && pwd)"
native="$(cd "$2" && pwd)"
modules="$web/browser-test"
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  # puppeteer-core brings no browser of its own: nothing is downloaded but the packages.
  (cd "$modules" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
exec node "$here/browser_test.js" --web "$web/site" --game "$native/src/frame/zendrilo" \
  --plan "$native/tests/page/zen_browser_plan" \
  --ears "$native/tests/page/zen_hear_sink" --modules "$modules/node_modules"
