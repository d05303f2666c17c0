#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test, then each fuzz target for a few seconds. CI runs exactly this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTUFT_SANITIZE=ON >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
# The shipped designer data, checked as a designer would after an edit.
./build-test/tuftmire check-data --data-dir data
# The pacing of the first game minutes, as the designers' bounds want it: a data change that
# slows the first drone or stalls the first purchases fails here.
./build-test/tuftmire simulate --quiet --hours 0.05 --expect data/balance/expect.json \
  --out build-test/simulate-ci
bash scripts/fuzz.sh --smoke
