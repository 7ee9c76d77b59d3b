#!/usr/bin/env bash
# Installs what is missing, builds every test (Debug, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all with ctest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

build=build/test
# Line tables only (-g1): the sanitizers' reports still name file and line,
# and the build takes about a third less time than with full debug data.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSAWRILL_SANITIZE=ON -DSAWRILL_TESTS=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build "$build"

# Belt and braces: the tests set their own temporary homes, but nothing run
# from here may ever reach the real ones.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cd "$build"
# A shard of the window's tests takes about five minutes on an idle machine
# and three times that on a busy one: the limit catches a hang, not a slow
# machine. The random hands' entries carry a limit of their own (their
# guard judges them; see mainwindow/CMakeLists.txt), which --timeout leaves
# as it is.
ctest --output-on-failure -j "$(nproc)" --timeout 1800
