#!/usr/bin/env bash
# Installs what is missing and runs every test: the dev build under the sanitizers (clang-tidy on what
# changed since its last clean run), the release build whole with its tests (the app, the driver the
# README's examples run, the benchmarks), the fuzzers for a short bounded time, and the browser app: the
# core's suite under node and the app in Debian's Chromium. A clean build folder runs all of it, as CI does;
# again, the fuzzers and the browser tests are left out when nothing they run on has changed since their
# last clean run.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "test.sh: $*"; }
# A digest of the files given (folders by every file in them) and of the lines on standard input.
digest() {
  {
    cat
    find "$@" -type f -not -path '*/node_modules/*' -print0 | sort -z | xargs -0 sha256sum
  } | sha256sum | cut -d ' ' -f 1
}

bash scripts/install-deps.sh test

step "the dev build, under the address and undefined-behaviour sanitizers"
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -LE lint
# The lint test's own command, with its progress on the terminal.
cmake --build --preset dev --target clang_tidy

step "the release build, whole, with warnings as errors"
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci

step "the fuzzers"
bash scripts/fuzz.sh --unless-unchanged 20

step "the browser build (Emscripten; its first run builds its own libraries)"
cmake --preset web >/dev/null
cmake --build --preset web
# What the browser tests run on: the two sites, the tests and their packages, the server, the browser.
browser_inputs="$({ dpkg-query -W chromium nodejs; node --version; } |
  digest build/web/site build/web/site-test tests/web tests/web/node_modules/.installed-lock platform/web/serve.mjs)"
browser_stamp=build/web/browser-tests.clean-run
if [ "$(cat "$browser_stamp" 2>/dev/null)" = "$browser_inputs" ]; then
  ctest --preset web -LE browser
  step "the browser tests: the sites, the tests and the browser as in their last clean run; not run again"
else
  rm -f "$browser_stamp"
  ctest --preset web
  echo "$browser_inputs" >"$browser_stamp"
fi
