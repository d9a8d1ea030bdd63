#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 20) from the seed corpus in tests/fuzz/corpus.
# New inputs go to a scratch folder, so the seed corpus stays as it is; a crash leaves its input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz
cmake --build --preset fuzz
for target in save_file settings record; do
  scratch="$(mktemp -d)"
  build/fuzz/tests/fuzz/"${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/"${target}-" "$scratch" tests/fuzz/corpus/"$target"
  rm -rf "$scratch"
done
