#!/usr/bin/env bash
# Installs what is missing, builds Sawrill in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAWRILL_TESTS=OFF -DSAWRILL_BENCH=ON
cmake --build "$build"

program="$build/mainwindow/sawrill"
if [ -x "$program" ]; then
  exec "$program" "$@"
fi
echo
echo "Sawrill's libraries and benchmarks are built in $build, but the program has no"
echo "window yet: the main window is not there. The parts built so far are:"
for d in platform model engine1d engine2d control; do
  [ -f "$d/CMakeLists.txt" ] && echo "  - $d"
done
echo "Run ./test.sh to exercise them, or $build/bench/sawrill_bench for the engines' figures (when built)."
