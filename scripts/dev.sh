#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what is missing, builds, and
# then starts the editor ("run"), runs the whole test suite headless ("test"),
# or runs the design-window, inspector and frame test suites again on a real
# X server with a window manager ("xtest": Xvfb and openbox, started and
# stopped here), where focus, activation and window sizes behave as on a
# desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-image-formats-plugins
          fonts-dejavu-core poppler-utils
          libbenchmark-dev clang-14 libclang-rt-14-dev)
if [ "$mode" = xtest ]; then packages+=(xvfb xauth openbox); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build

case "$mode" in
  run)
    exec ./build/malvo-editor
    ;;
  test)
    QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  xtest)
    # One display of our own (the server picks a free number), one window
    # manager on it; both end with this script, whatever happens.
    work=$(mktemp -d)
    xvfb_pid="" wm_pid=""
    stop() {
      [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
      [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
      rm -rf "$work"
    }
    trap 'stop || true' EXIT
    trap 'exit 130' INT TERM
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    # openbox runs its start-up command once it manages the screen.
    openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do [ -e "$work/wm-ready" ] && break; sleep 0.1; done
    [ -e "$work/wm-ready" ] || { cat "$work/openbox.log" >&2; echo "openbox did not start" >&2; exit 1; }
    # One suite after the other: they share the display, and focus matters.
    failed=()
    for src in tests/designer/tst_*.cpp tests/inspector/tst_*.cpp tests/app/tst_*.cpp; do
      name=$(basename "$src" .cpp)
      echo "== $name on $DISPLAY (xcb, openbox)"
      if ! QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 timeout 300 "build/tests/$name"; then
        failed+=("$name")
      fi
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "failed on X: ${failed[*]}" >&2
      exit 1
    fi
    echo "all X suites passed"
    ;;
  *)
    echo "usage: $0 [run|test|xtest]" >&2
    exit 2
    ;;
esac
