#!/usr/bin/env bash
# Installs what is missing, builds the release app and starts it. Arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -G Ninja >/dev/null
cmake --build --preset release
if [ -x build/release/armcoach ]; then
  exec build/release/armcoach "$@"
fi
echo "armcoach-headless: type driver commands (draw, state, press X Y, tick N, quit)" >&2
exec build/release/armcoach-headless "$@"
