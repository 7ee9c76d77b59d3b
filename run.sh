#!/usr/bin/env bash
# Installs what is missing, builds Sawrill in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSAWRILL_TESTS=OFF -DSAWRILL_BENCH=ON
cmake --build "$build"

# The program needs a desktop; over ssh without one, say so plainly.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sawrill is built in $build but there is no desktop to show it on (DISPLAY is not set)." >&2
  exit 1
fi
exec "$build/mainwindow/sawrill" "$@"
