#!/usr/bin/env bash
# libjpeg for the Windows side: Debian packages none for mingw-w64, so this builds Debian's own
# libjpeg-turbo source package (bookworm's version, with Debian's patches) with the cross
# compiler, static, into build/mingw-deps, where the "mingw" preset looks for it. Does nothing
# when that prefix is already complete; delete it to build again.
# Debian packages: dpkg-dev nasm g++-mingw-w64-x86-64-posix cmake ninja-build
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$PWD/build/mingw-deps"
work="$PWD/build/mingw-deps-work"
stamp="$prefix/libjpeg-turbo.version"  # written last: its presence means the prefix is complete

fail() {
  echo "mingw-libjpeg: $*" >&2
  exit 1
}

if [ -f "$stamp" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ]; then
  echo "libjpeg-turbo $(cat "$stamp") for mingw-w64 is in $prefix"
  exit 0
fi

for tool in apt-get dpkg-source nasm x86_64-w64-mingw32-gcc-posix cmake ninja; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian: dpkg-dev nasm gcc-mingw-w64-x86-64-posix cmake ninja-build)."
done
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || fail "$keyring is missing (Debian: debian-archive-keyring)."

rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/download"

# The system's package sources carry no source entries, and are left as they are: this one
# download reads the archive's source indices through an apt configuration of its own, from
# the mirror and suites the system installs from.
cat >"$work/apt/sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $keyring

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring
EOF
apt_options=(
  -o "Dir::Etc::SourceList=$work/apt/sources.sources"
  -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/apt/lists"
  -o "Dir::Cache=$work/apt/cache"
  -o Acquire::Languages=none
  # The files land in a directory of the caller's; apt's unprivileged download user need not reach it.
  -o APT::Sandbox::User=
)

echo "== libjpeg-turbo source (Debian bookworm)"
started=$SECONDS
apt-get "${apt_options[@]}" -qq update || fail "apt cannot read Debian's source indices."
# Verified: apt takes each file's checksum from the Sources index, whose Release file is signed
# by Debian's archive key (the keyring above), and refuses a file that does not match; then
# dpkg-source checks the files against the .dsc. Nothing downloaded is built before both pass.
# (dpkg-source also looks for the uploader's own signature on the .dsc, whose key is not on the
# machine; it warns, in its log, and the archive's signature stands for it.)
(cd "$work/download" && apt-get "${apt_options[@]}" -qq source --download-only libjpeg-turbo) ||
  fail "apt cannot download the libjpeg-turbo source package."
dsc=$(ls "$work"/download/libjpeg-turbo_*.dsc)
version=$(sed -n 's/^Version: //p' "$dsc")
dpkg-source --no-copy -x "$dsc" "$work/source" >/dev/null 2>"$work/dpkg-source.log" ||
  fail "dpkg-source cannot unpack $dsc (see $work/dpkg-source.log)."
echo "libjpeg-turbo $version, fetched and unpacked in $((SECONDS - started)) s"

echo "== libjpeg-turbo build for mingw-w64"
started=$SECONDS
# Static, with its SIMD code (as Windows builds of libjpeg-turbo have it), without the
# TurboJPEG interface. Its small programs come along: its install rules expect them.
cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON >"$work/configure.log" 2>&1 ||
  fail "libjpeg-turbo does not configure (see $work/configure.log)."
nice cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  fail "libjpeg-turbo does not build (see $work/build.log)."
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  fail "libjpeg-turbo does not install into $prefix (see $work/install.log)."
echo "$version" >"$stamp"
rm -rf "$work"
echo "libjpeg-turbo $version built into $prefix in $((SECONDS - started)) s"
