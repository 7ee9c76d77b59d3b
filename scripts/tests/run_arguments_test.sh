#!/usr/bin/env bash
# run.sh moves to its own folder before it starts the program: a file named
# relative to the folder it was called from must still be that file, whether
# it is the demand or the value of an option that names a file or folder,
# and any other option must reach the program as it was given, with its
# value; an empty argument is refused. run.sh runs here on a copy
# of itself whose installer, cmake and program are stand-ins that do nothing
# but write down what the program was given.
set -euo pipefail
run_sh=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/clone/scripts" "$work/clone/build/release/mainwindow" "$work/bin" "$work/caller/sub"
cp "$run_sh" "$work/clone/run.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/clone/scripts/install-deps.sh"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done > "%s/given"\n' "$work" \
  > "$work/clone/build/release/mainwindow/sawrill"
chmod +x "$work/clone/scripts/install-deps.sh" "$work/bin/cmake" "$work/clone/build/release/mainwindow/sawrill"

fail=0
check() { # what, the arguments, then the lines expected after --
  local what=$1; shift
  local args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  shift
  rm -f "$work/given"
  (cd "$work/caller" && DISPLAY=:0 PATH="$work/bin:$PATH" bash "$work/clone/run.sh" ${args[@]+"${args[@]}"})
  local expected=""
  for line in "$@"; do expected+="$line"$'\n'; done
  local got
  got=$(cat "$work/given"; printf x)
  got=${got%x}
  if [ "$got" != "$expected" ]; then
    printf 'FAIL %s\nexpected:\n%sgot:\n%s' "$what" "$expected" "$got" >&2
    fail=1
  fi
}

check "a relative file" order.xml -- "$work/caller/order.xml"
check "a file in a subfolder" sub/order.xml -- "$work/caller/sub/order.xml"
check "an absolute file" /somewhere/order.xml -- /somewhere/order.xml
check "an option, then a file" --lang=de order.xml -- --lang=de "$work/caller/order.xml"
check "nothing" --
# An option's value is no file of the caller's, whichever option it is;
# an option written with its value (-style=Fusion) or a flag (-reverse)
# leaves the next argument a file.
check "a platform and its value" -platform xcb order.xml -- -platform xcb "$work/caller/order.xml"
check "two dashes" --platform xcb order.xml -- --platform xcb "$work/caller/order.xml"
check "a display and a window name" -display :1 -name cuts sub/order.xml \
  -- -display :1 -name cuts "$work/caller/sub/order.xml"
check "a style and a style sheet" -style Fusion -stylesheet look.qss order.xml \
  -- -style Fusion -stylesheet "$work/caller/look.qss" "$work/caller/order.xml"
check "the window's size and title" -geometry 800x600 -title cuts -qwindowgeometry 640x480 -qwindowtitle cuts order.xml \
  -- -geometry 800x600 -title cuts -qwindowgeometry 640x480 -qwindowtitle cuts "$work/caller/order.xml"
check "plugins and themes" -platformpluginpath plugins -platformtheme gtk3 -plugin evdevtablet -session s1 order.xml \
  -- -platformpluginpath "$work/caller/plugins" -platformtheme gtk3 -plugin evdevtablet -session s1 "$work/caller/order.xml"
check "icons, a visual and the debugger" -visual 0x21 -icon cuts.png -qwindowicon sub/cuts.png -qmljsdebugger port:1 order.xml \
  -- -visual 0x21 -icon "$work/caller/cuts.png" -qwindowicon "$work/caller/sub/cuts.png" -qmljsdebugger port:1 "$work/caller/order.xml"
# The value of an option that names a file or folder is the caller's, as a
# demand file is: relative, written into its option, with two dashes; an
# absolute one and an empty one stay as they are.
check "file options with two dashes" --stylesheet look.qss --qwindowicon cuts.png --platformpluginpath /usr/lib/plugins \
  -- --stylesheet "$work/caller/look.qss" --qwindowicon "$work/caller/cuts.png" --platformpluginpath /usr/lib/plugins
check "a style sheet written into its option" -stylesheet=sub/look.qss --stylesheet=/etc/look.qss \
  -- -stylesheet="$work/caller/sub/look.qss" --stylesheet=/etc/look.qss
check "an empty value" -stylesheet "" -qwindowtitle "" order.xml -- -stylesheet "" -qwindowtitle "" "$work/caller/order.xml"
check "a value written into its option" -style=Fusion order.xml -- -style=Fusion "$work/caller/order.xml"
check "a flag" -reverse order.xml -- -reverse "$work/caller/order.xml"
check "a file, then an option and its value" order.xml -platform xcb -- "$work/caller/order.xml" -platform xcb
check "an option whose value is missing" order.xml -platform -- "$work/caller/order.xml" -platform

# An empty argument names no file: run.sh says so and starts nothing.
refused() { # what, then the arguments
  local what=$1; shift
  rm -f "$work/given"
  local status=0
  (cd "$work/caller" && DISPLAY=:0 PATH="$work/bin:$PATH" bash "$work/clone/run.sh" "$@") 2>"$work/said" || status=$?
  if [ "$status" -eq 0 ] || [ -e "$work/given" ] || ! grep -q "empty argument" "$work/said"; then
    printf 'FAIL %s: exit %s, started: %s, said: %s\n' "$what" "$status" \
      "$([ -e "$work/given" ] && echo yes || echo no)" "$(cat "$work/said")" >&2
    fail=1
  fi
}
refused "an empty argument" ""
refused "an empty argument after a file" order.xml ""
refused "an empty argument after a flag" -reverse ""
exit $fail
