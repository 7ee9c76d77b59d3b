#!/usr/bin/env bash
# Installs what is missing, builds Sawrill in Release and starts it.
set -euo pipefail
# A file named on the command line is the caller's: a relative name is taken
# from the folder run.sh was started in, before it moves to its own. Options
# stay as they are, and so does the value of an option that takes the next
# argument as its value (-platform xcb, -display :1): it names no file of the
# caller's. The program has no options of its own; these are Qt's, those of
# its X11 platform included, each also written with two dashes.
option_takes_value() {
  local option=$1
  [[ "$option" == --* ]] && option=${option#-}
  case "$option" in
    -platform|-platformpluginpath|-platformtheme|-plugin|-session|-qmljsdebugger) return 0 ;;
    -style|-stylesheet|-qwindowgeometry|-qwindowtitle|-qwindowicon) return 0 ;;
    -display|-name|-visual|-geometry|-title|-icon) return 0 ;;
  esac
  return 1
}
caller=$PWD
args=()
value_next=false
for arg in "$@"; do
  if $value_next; then
    args+=("$arg")
    value_next=false
    continue
  fi
  case "$arg" in
    -*) args+=("$arg"); if option_takes_value "$arg"; then value_next=true; fi ;;
    /*) args+=("$arg") ;;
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
