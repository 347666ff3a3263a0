#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need (--for run: the
# sample command), or those and what the tests, the Windows cross build and the package checks
# need too (--for test, the default), or all of that and the peers the benchmarks measure
# against (--for bench). Safe to run again: when everything is there it changes
# nothing and does not touch the network.
set -euo pipefail

usage() { echo "usage: $0 [--for run|test|bench]" >&2; exit 2; }
purpose=test
while (($#)); do
  case "$1" in
    --for) (($# >= 2)) || usage; purpose=$2; shift 2 ;;
    --for=*) purpose=${1#--for=}; shift ;;
    *) usage ;;
  esac
done

# The debug build (preset dev) configures its tests too, so GoogleTest is part of building.
run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libqt6svg6 librsvg2-bin
  qt6-image-formats-plugins
  libgtest-dev libgmock-dev
  fonts-noto-cjk fonts-lxgw-wenkai fonts-arphic-gkai00mp fonts-liberation2
  libjpeg62-turbo-dev libcups2-dev libfontconfig-dev zlib1g-dev libqpdf-dev cups cups-client cups-ipp-utils
  libreoffice-writer libreoffice-calc libreoffice-impress libreofficekit-dev libpaper-utils
)
test_packages=(
  googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils openbox locales poppler-utils
  g++-mingw-w64-x86-64-posix wine wine64 ghostscript nasm nsis icoutils
  dpkg-dev lintian clang-format mailcap appstream desktop-file-utils devscripts file man-db
)
# What bench/ runs beside our own code: never needed by the program or its tests.
bench_packages=(
  libvips-tools
)
case "$purpose" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  *) usage ;;
esac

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
