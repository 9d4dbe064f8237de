#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench) and runs them headless:
# bench_reportfile (loading, saving, the INI layer, memory) and bench_editing
# (what a user does in a design window). Each prints a summary of its
# figures against their targets and a table of the medians; the script exits
# with 1 when a target is missed in either. Extra arguments go to both as
# Google Benchmark arguments (e.g. --benchmark_filter=Press).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMALVO_BENCH=ON -DMALVO_TESTS=OFF || exit 1
cmake --build build-bench --target bench_reportfile bench_editing || exit 1
status=0
for b in bench_reportfile bench_editing; do
  echo "== $b"
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "./build-bench/bench/$b" "$@" || status=1
done
exit $status
