#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers, and runs every test. It also builds the release
# headless driver, build/release/armcoach-headless, that the README's examples run. Then it builds the
# browser app and runs its tests: the core's suite under node and the app in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
cmake --preset release >/dev/null
cmake --build --preset release --target armcoach-headless
ctest --preset dev
# The readers of outside text under libFuzzer, for a short bounded time each.
bash scripts/fuzz.sh 20
cmake --preset web
cmake --build --preset web
ctest --preset web
