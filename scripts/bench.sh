#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench) and runs them headless:
# bench_reportfile (loading, saving, the INI layer, memory) and bench_editing
# (what a user does in a design window). Each prints a summary of its
# figures against their targets and a table of the medians; the script exits
# with 1 when a target is missed in either. Extra arguments go to both as
# Google Benchmark arguments (e.g. --benchmark_filter=Press).
#
# BENCH_DESKTOP=1 runs bench_editing once more on a virtual X server of its
# own with a window manager (Xvfb and openbox), where activation and focus
# behave as on a desktop; its targets count as well.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMALVO_BENCH=ON -DMALVO_TESTS=OFF || exit 1
cmake --build build-bench --target bench_reportfile bench_editing || exit 1
status=0
for b in bench_reportfile bench_editing; do
  echo "== $b"
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "./build-bench/bench/$b" "$@" || status=1
done
if [ "${BENCH_DESKTOP:-0}" = 1 ]; then
  echo "== bench_editing on Xvfb with openbox"
  dpy=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dpy" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$dpy" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$dpy")"
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 ./build-bench/bench/bench_editing "$@" || status=1
  kill "$wm" "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
  rm -f "$dpy"
fi
exit $status
