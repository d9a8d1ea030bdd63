#!/usr/bin/env bash
# Installs what is missing, builds the browser app and serves it on http://127.0.0.1:8000 (another port
# as the first argument). build/web/site/ is the whole app: any static host can serve it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web --target site
exec node platform/web/serve.mjs build/web/site "${1:-8000}"
