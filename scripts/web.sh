#!/usr/bin/env bash
# Installs what the browser build and its server need, builds the browser app and serves it on
# http://127.0.0.1:8000 (another port as the first argument). build/web/site/ is the whole app: any static
# host can serve it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
# Only the site: its tests, and the packages they need, stay out of this build.
cmake --preset web -DARMCOACH_TESTS=OFF >/dev/null
cmake --build --preset web --target site
exec node platform/web/serve.mjs build/web/site "${1:-8000}"
