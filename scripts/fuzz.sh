#!/usr/bin/env bash
# fuzz.sh [--unless-unchanged] [SECONDS]: builds the libFuzzer targets and runs each for SECONDS (default 20)
# from the seed corpus in tests/fuzz/corpus. New inputs go to a scratch folder, so the seed corpus stays as
# it is. Each target says in one line what it did; one that fails shows its output and the input that made
# it fail, which is left in build/fuzz/. With --unless-unchanged a target whose program, seeds and time are
# those of its last clean run is not run again (test.sh asks for that; a clean build folder runs them all).
set -euo pipefail
cd "$(dirname "$0")/.."
unless_unchanged=no
if [ "${1:-}" = --unless-unchanged ]; then
  unless_unchanged=yes
  shift
fi
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
failed=0
for target in save_file settings record; do
  program=build/fuzz/tests/fuzz/"${target}_fuzz"
  seeds=tests/fuzz/corpus/"$target"
  log=build/fuzz/"$target".log
  stamp=build/fuzz/"$target".clean-run
  inputs="$({
    sha256sum "$program"
    find "$seeds" -type f -print0 | sort -z | xargs -0 sha256sum
    echo "$seconds seconds"
  } | sha256sum)"
  if [ $unless_unchanged = yes ] && [ "$(cat "$stamp" 2>/dev/null)" = "$inputs" ]; then
    echo "fuzz $target: program, seeds and time as in its last clean run; not run again"
    continue
  fi
  rm -f "$stamp"
  scratch="$(mktemp -d)"
  status=0
  "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix=build/fuzz/"${target}-" \
    "$scratch" "$seeds" >"$log" 2>&1 || status=$?
  rm -rf "$scratch"
  if [ $status -eq 0 ]; then
    # libFuzzer's last status line ("#N DONE cov: C ft: F corp: K/B ...") and its final counts.
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    coverage="$(grep -o 'DONE *cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$log" | tail -n 1)"
    read -r _ _ edges _ features _ corpus <<<"$coverage"
    echo "fuzz $target: $runs runs in $seconds s, coverage $edges edges ($features features)," \
      "corpus $corpus inputs, no crash (libFuzzer's output in $log)"
    echo "$inputs" >"$stamp"
  else
    echo "fuzz $target: FAILED (exit status $status); its output but the progress lines (all of it in $log):"
    grep -vE '^#[0-9]+[[:space:]]' "$log" || true
    crash="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)"
    if [ -n "$crash" ] && [ -f "$crash" ]; then
      echo "fuzz $target: the input that made it fail, $crash ($(wc -c <"$crash") bytes):"
      od -An -c "$crash" | head -n 40
    fi
    failed=1
  fi
done
exit $failed
