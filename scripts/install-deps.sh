#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  # The Debug build's linker, where the sanitized tests link in less than
  # half the time.
  lld
  libpugixml-dev
  # SHA-256 of the data files, with the processor's SHA instructions.
  libssl-dev
  # XXH3, where a digest only has to tell that something changed.
  libxxhash-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev
  # A file's access ACL, kept when a save replaces the file.
  libacl1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  # The window tests send a close as the window system sends it, through
  # the platform's own interface, whose header only the private set has.
  qt6-base-private-dev
  # Qt's Gui package looks for xkbcommon as it is configured; without its
  # headers every configure says four times that it could not find XKB.
  libxkbcommon-dev
  # Latin, Greek and Cyrillic come from DejaVu, the Chinese texts from
  # WenQuanYi Micro Hei; the fonts fall back to each other through fontconfig.
  fonts-dejavu-core fonts-wqy-microhei
  # The visible signs for control characters (U+2400 onwards) that a refused
  # cell's message shows: only FreeFont among Debian's small fonts has them.
  fonts-freefont-ttf
  poppler-utils
  # Qt's own texts (the buttons of questions, the file and print dialogs) in
  # the languages the program offers.
  qt6-translations-l10n
  # A comma locale, so the tests can run the program under the C library's
  # numeric locale of a German desktop.
  locales
  # The benchmarks' instruction counts (scripts/bench.sh), which a busy
  # machine does not change.
  valgrind
  # The system calls of each command that writes files, counted the same way
  # (scripts/bench.sh).
  strace
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests need German's numeric locale installed, whatever the desktop is.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "Generating the de_DE.UTF-8 locale"
  "${sudo_cmd[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
