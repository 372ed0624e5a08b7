#!/bin/bash
# Builds the fuzz targets of tests/fuzz with clang and libFuzzer (address and
# undefined-behaviour sanitizers, the whole tree compiled for coverage) and
# runs each for the given number of seconds, at most FUZZ_JOBS at once (4).
# Not part of scripts/test.sh: the committed corpora replay there as tests.
#
# Usage: scripts/fuzz.sh [seconds] [target...]
#   targets: detect d2d abmnui top session project datastream (default: all)
#   FUZZ_BUILD: build folder (build-fuzz); FUZZ_JOBS: fuzzers run at once.
# New inputs go to $FUZZ_BUILD/fuzz-work/<target>; a failing input is written
# to $FUZZ_BUILD/fuzz-artifacts/ and belongs, once fixed, in
# tests/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(detect d2d abmnui top session project datastream)
fi
build="${FUZZ_BUILD:-build-fuzz}"
jobs="${FUZZ_JOBS:-4}"

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEREV_FUZZ=ON -DTEREV_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/fuzz-artifacts"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
# The targets write every input to a file: keep it in memory where possible.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
status=0
running=0
for t in "${targets[@]}"; do
  mkdir -p "$build/fuzz-work/$t"
  # An allocation beyond 256 MB for inputs of at most 64 KB is a count
  # trusted beyond the bytes left: libFuzzer reports it as a failure.
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 \
    -malloc_limit_mb=256 -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$t-" \
    "$build/fuzz-work/$t" "tests/fuzz/corpus/$t" >"$build/fuzz-$t.log" 2>&1 &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for t in "${targets[@]}"; do
  echo "== $t: $(grep -E 'stat::number_of_executed_units|Done [0-9]+ runs' "$build/fuzz-$t.log" | tail -1)"
  grep -E "ERROR|promise broken|Test unit written" "$build/fuzz-$t.log" | head -5 || true
done
exit $status
