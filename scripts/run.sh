#!/usr/bin/env bash
# Installs what building and running the desktop app needs, builds the release app and the headless driver
# (nothing else: no tests, no benchmarks), and starts the app's window. Arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
# The tests and the benchmarks stay out of this build, so it needs none of their packages; test.sh and
# `cmake --preset release` take them in again in the same folder.
cmake --preset release -DARMCOACH_TESTS=OFF -DARMCOACH_BENCH=OFF >/dev/null
cmake --build --preset release --target armcoach armcoach-headless
# Without a display the app says so in one line, with how to run the headless driver instead.
exec build/release/platform/sdl/armcoach "$@"
