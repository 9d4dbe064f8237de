#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench) and runs them headless;
# the summary at the end gives the figures as ratios against their targets.
# Extra arguments go to Google Benchmark (e.g. --benchmark_filter=Ini).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMALVO_BENCH=ON -DMALVO_TESTS=OFF
cmake --build build-bench --target bench_reportfile
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ./build-bench/bench/bench_reportfile "$@"
