#!/usr/bin/env bash
# Installs what is missing, builds the game (optimised) and starts it; extra arguments go to the
# game, e.g. `scripts/run.sh --headless --seconds 10`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target tuftmire
exec ./build/tuftmire "$@"
