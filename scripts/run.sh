#!/usr/bin/env bash
# Installs what is missing, builds the release app and the headless driver (nothing else), and starts the
# app's window. Arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target armcoach armcoach-headless
# Without a display the app says so in one line, with how to run the headless driver instead.
exec build/release/platform/sdl/armcoach "$@"
