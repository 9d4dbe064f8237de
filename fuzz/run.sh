#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, all at once.
# Fails when any target reports a finding (crash, sanitizer error, leak,
# timeout or memory limit); the input that found it is kept in
# <build>/findings-<target>/.
#   FUZZ_SECONDS   run time of each target (default 60)
#   FUZZ_TARGETS   the targets to run (default "ini metafile report")
#   FUZZ_BUILD     build directory (default build-fuzz)
#   FUZZ_SEED      libFuzzer's random seed (default 1, so a CI run repeats
#                  the inputs of an earlier one; 0 picks a new seed each run)
set -euo pipefail
cd "$(dirname "$0")/.."

secs=${FUZZ_SECONDS:-60}
seed=${FUZZ_SEED:-1}
targets=${FUZZ_TARGETS:-ini metafile report}
build=$(realpath -m "${FUZZ_BUILD:-build-fuzz}")

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMALVO_FUZZ=ON -DMALVO_TESTS=OFF
cmake --build "$build" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks inside fontconfig's own caches only; never our code's.
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp

pids=()
for t in $targets; do
  corpus=$build/corpus-$t findings=$build/findings-$t
  mkdir -p "$corpus" "$findings"
  dict=()
  case $t in ini|report) dict=(-dict="$PWD/fuzz/reportfile.dict") ;; esac
  # The seeds, and the inputs that once failed, start every run (a folder
  # that a clean clone lacks, having no files, is left out).
  seeds=("$corpus")
  for d in "$PWD/fuzz/corpus/$t" "$PWD/tests/data/fuzz-regressions/$t"; do
    [ -d "$d" ] && seeds+=("$d")
  done
  "$build/fuzz/fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/" -print_final_stats=1 -seed="$seed" "${dict[@]}" \
      "${seeds[@]}" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done

status=0
i=0
for t in $targets; do
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: no finding ($(grep -a -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$') runs in ${secs} s)"
  else
    echo "fuzz_$t: FINDING, input kept in $build/findings-$t/"
    tail -n 60 "$build/fuzz-$t.log"
    status=1
  fi
  i=$((i + 1))
done
exit $status
