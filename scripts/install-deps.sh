#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need. Safe to run again:
# when everything is there it changes nothing and does not touch the network.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-cjk fonts-lxgw-wenkai fonts-liberation2 xvfb xauth xdotool locales
  libjpeg62-turbo-dev libcups2-dev cups cups-client poppler-utils
  libreoffice-writer libreoffice-calc libreofficekit-dev libpaper-utils
  g++-mingw-w64-x86-64-posix wine wine64 ghostscript nasm
  dpkg-dev lintian clang-format mailcap
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
