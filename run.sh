#!/usr/bin/env bash
# Installs what is missing, builds Sawrill in Release and starts it.
set -euo pipefail
# A file named on the command line is the caller's: a relative name is taken
# from the folder run.sh was started in, before it moves to its own. Options
# stay as they are, and so does the value of an option that takes the next
# argument as its value (-platform xcb, -display :1), unless that value is a
# file or a folder (-stylesheet look.qss, -qwindowicon cuts.png): then it is
# the caller's too. The program has no options of its own; these are Qt's,
# those of its X11 platform included, each also written with two dashes.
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
# The options whose value Qt opens as a file or a folder.
option_names_file() {
  local option=$1
  [[ "$option" == --* ]] && option=${option#-}
  case "$option" in
    -stylesheet|-qwindowicon|-icon|-platformpluginpath) return 0 ;;
  esac
  return 1
}
caller=$PWD
callers() { # a name as the caller meant it, in $named; an empty value stays empty
  case "$1" in
    /*|'') named=$1 ;;
    *) named=$caller/$1 ;;
  esac
}
args=()
value_next=false
file_next=false
for arg in "$@"; do
  if $value_next; then
    if $file_next; then callers "$arg"; args+=("$named"); else args+=("$arg"); fi
    value_next=false
    file_next=false
    continue
  fi
  case "$arg" in
    '')
      # An empty name is no file; taken from the caller's folder it would
      # name that folder, which the program would try to read as a demand.
      echo "run.sh: an empty argument names no file; leave it out or give the file's name." >&2
      exit 2 ;;
    -stylesheet=*|--stylesheet=*)
      # The one file option Qt also takes written with its value.
      callers "${arg#*=}"
      args+=("${arg%%=*}=$named") ;;
    -*)
      args+=("$arg")
      if option_takes_value "$arg"; then
        value_next=true
        if option_names_file "$arg"; then file_next=true; fi
      fi ;;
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
