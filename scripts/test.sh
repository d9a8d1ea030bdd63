#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev
# The readers of outside text under libFuzzer, for a short bounded time each.
bash scripts/fuzz.sh 20
