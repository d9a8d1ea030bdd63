#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test, then builds the browser app
# and runs its tests: the core's suite under node and the app in Debian's Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev -G Ninja
cmake --build --preset dev
ctest --preset dev
# The readers of outside text under libFuzzer, for a short bounded time each.
bash scripts/fuzz.sh 20
cmake --preset web -G Ninja
cmake --build --preset web
ctest --preset web
