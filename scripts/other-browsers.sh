#!/usr/bin/env bash
# other-browsers.sh [firefox] [webkit]: the browser app walked as a phone's user walks it in the browsers other
# than Chromium that Debian has: Firefox ESR (WebDriver BiDi, through puppeteer-core) and WebKitGTK (its
# WebKitWebDriver, under Xvfb); both unless named. No part of test.sh or CI: it installs two more browsers
# and their drivers (scripts/install-deps.sh other-browsers), builds the test site, and prints one line a
# step of tests/other-browsers/walk.mjs; the screenshots are left in build/web/shots/firefox/ and webkit/.
set -euo pipefail
cd "$(dirname "$0")/.."
browsers=("$@")
[ ${#browsers[@]} -gt 0 ] || browsers=(firefox webkit)
for b in "${browsers[@]}"; do
  case "$b" in
    firefox | webkit) ;;
    *)
      echo "usage: other-browsers.sh [firefox] [webkit]" >&2
      exit 2
      ;;
  esac
done
bash scripts/install-deps.sh other-browsers
# A web build folder already configured (with its tests or without) is built as it is.
if [ ! -f build/web/CMakeCache.txt ]; then cmake --preset web -DARMCOACH_TESTS=OFF >/dev/null; fi
cmake --build --preset web --target site-test
status=0
for b in "${browsers[@]}"; do
  if [ "$b" = webkit ]; then
    xvfb-run -a node tests/other-browsers/walk.mjs webkit || status=1
  else
    node tests/other-browsers/walk.mjs firefox || status=1
  fi
done
exit $status
