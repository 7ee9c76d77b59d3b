#!/usr/bin/env bash
# Installs the Debian packages the build needs, and nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libpugixml-dev
  libxlsxwriter-dev libfreexl-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  # Latin, Greek and Cyrillic come from DejaVu, the Chinese texts from
  # WenQuanYi Micro Hei; the fonts fall back to each other through fontconfig.
  fonts-dejavu-core fonts-wqy-microhei
  poppler-utils
  # Qt's own texts (the buttons of questions, the file and print dialogs) in
  # the languages the program offers.
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
