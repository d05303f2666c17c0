#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz and runs them on their seed
# corpora (tests/fuzz/corpus/<target>/, never written to).
#
#   scripts/fuzz.sh --smoke                 every target for a few seconds, side by side (CI)
#   scripts/fuzz.sh [--time SECONDS] [--fork N] [TARGET...]
#                                           the named targets (default all) one after the other,
#                                           each SECONDS long (default 600) in N processes
#
# Inputs that find new paths collect in build-fuzz/corpus/<target>/; a crash is written to
# build-fuzz/artifacts/<target>/ and ends the run with exit status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

targets_all=(script_line data_loaders prefs_import number_date composite_format host_message)
smoke=0
seconds=600
fork=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) smoke=1; seconds=5 ;;
    --time) seconds="$2"; shift ;;
    --fork) fork="$2"; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "fuzz: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=("${targets_all[@]}")

build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTUFT_FUZZ=ON -DTUFT_TESTS=OFF -DTUFT_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets' scratch files, left behind by a crashed run, stay in the build folder.
export TMPDIR="$PWD/$build/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"

# Runs one target; its output goes to build-fuzz/logs/<target>.log.
run_target() {
  local name="$1"
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name" "$build/logs"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048
                 -artifact_prefix="$build/artifacts/$name/")
  if [ "$fork" -gt 0 ]; then options+=(-fork="$fork"); fi
  "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$build/corpus/$name" "tests/fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1
}

# "fuzz: NAME ok, N runs" or the end of the log of a failed run.
report() {
  local name="$1" status="$2" log="$build/logs/$1.log"
  if [ "$status" -eq 0 ]; then
    local runs
    runs=$(grep -oE '^(Done |#)[0-9]+' "$log" | tail -n 1 | grep -oE '[0-9]+' || echo "?")
    echo "fuzz: $name ok, $runs runs in ${seconds}s"
  else
    # The cause, the game's own frames and where the input went; the whole report is in the log.
    echo "fuzz: $name FAILED (exit $status); from $log:" >&2
    grep -E 'what\(\)|ERROR:|runtime error|SUMMARY|in (tuft::|LLVMFuzzerTestOneInput)|Test unit written' \
      "$log" | sed -E 's/ in (bool |void )?(nlohmann|std)::.{150,}/ .../' | cut -c1-240 >&2
  fi
}

failed=0
if [ "$smoke" -eq 1 ]; then
  pids=()
  for name in "${targets[@]}"; do run_target "$name" & pids+=($!); done
  for i in "${!targets[@]}"; do
    status=0; wait "${pids[$i]}" || status=$?
    report "${targets[$i]}" "$status"
    [ "$status" -eq 0 ] || failed=1
  done
else
  for name in "${targets[@]}"; do
    status=0; run_target "$name" || status=$?
    report "$name" "$status"
    [ "$status" -eq 0 ] || failed=1
  done
fi
exit "$failed"
