#!/usr/bin/env bash
# Installs what is missing, builds Sawrill in Release and starts it.
set -euo pipefail
# A file named on the command line is the caller's: a relative name is taken
# from the folder run.sh was started in, before it moves to its own. Options
# stay as they are.
caller=$PWD
args=()
for arg in "$@"; do
  case "$arg" in
    -*|/*) args+=("$arg") ;;
    *) args+=("$caller/$arg") ;;
  esac
done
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
exec "$build/mainwindow/sawrill" ${args[@]+"${args[@]}"}
