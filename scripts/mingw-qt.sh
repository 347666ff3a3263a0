#!/usr/bin/env bash
# Qt for the Windows program: Debian packages none for mingw-w64, so this builds Debian's own
# qt6-base source package, at the version of the host's Qt tools (a Qt 6 cross build runs the
# host's moc, rcc and uic through QT_HOST_PATH), with the cross compiler, and only what the
# program needs: Core, Gui, Widgets, PrintSupport, the Windows platform and style plugins and
# Windows printing. Shared: the program ships Qt as DLLs beside it, which a user may replace
# with their own build of the same Qt (the LGPL's condition for linking it; docs/windows.md).
# The C++ runtime is linked into each DLL (cmake/mingw64-compilers.cmake), so Qt's DLLs need
# nothing but Windows' own.
#
# It builds once per machine into a cache outside the clone, shared by every clone and CI run:
# /var/cache/orbelin when it can be written there, else ${XDG_CACHE_HOME:-~/.cache}/orbelin
# (ORBELIN_CACHE names another). The prefix's name holds the Qt version and a hash of the
# options, the compilers' toolchain file (cmake/mingw64-compilers.cmake) and their versions, so
# a change of any of them builds a new one. Two runs at once wait for each other; an
# interrupted build goes on where it stopped at the next run.
#
#   scripts/mingw-qt.sh           build it unless it is there; prints its prefix last
#   scripts/mingw-qt.sh --prefix  print the prefix only (nothing is built or checked)
#
# Debian packages: dpkg-dev g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev-tools
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "mingw-qt: $*" >&2
  exit 1
}

toolchain="$PWD/cmake/mingw64-compilers.cmake"
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) ||
  fail "the host's Qt tools are missing (Debian: qt6-base-dev-tools)."

# What the program does not use is left out. Accessibility and tablet events need sources that
# Debian's package removes (src/3rdparty/iaccessible2, wintab). Qt's own JPEG plugin is left out
# because the program decodes with its own libjpeg, whose symbols Qt's bundled copy would clash
# with. dynamicgl must go with opengl (the platform plugin otherwise still asks for it).
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_accessibility=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
)
compiler_versions=$(
  x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1
  dpkg-query -W -f='${Package} ${Version}\n' mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 2>/dev/null
) || true
key=$(printf '%s\n' "${options[@]}" "$compiler_versions" | cat - "$toolchain" | sha256sum | cut -c1-12)
upstream_version=${qt_version#*:}
upstream_version=${upstream_version%%+*}
upstream_version=${upstream_version%%-*}

cache=${ORBELIN_CACHE:-}
if [ -z "$cache" ]; then
  if mkdir -p /var/cache/orbelin 2>/dev/null && [ -w /var/cache/orbelin ]; then
    cache=/var/cache/orbelin
  else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/orbelin
  fi
fi
prefix="$cache/qt-$upstream_version-mingw64-posix-$key"
stamp="$prefix/orbelin-qt.version"  # written last: its presence means the prefix is complete
# The options the prefix was configured with, one a line: the installer's licence list names them,
# as part of the source of the Qt it ships.
options_record="$prefix/orbelin-qt.options"

if [ "${1:-}" = --prefix ]; then
  echo "$prefix"
  exit 0
fi
[ $# -eq 0 ] || fail "usage: $0 [--prefix]"

complete() { [ -f "$stamp" ] && [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; }
record_options() { printf '%s\n' "${options[@]}" >"$options_record"; }
if complete; then
  [ -f "$options_record" ] || record_options
  echo "Qt $(cat "$stamp") for mingw-w64 is in $prefix" >&2
  echo "$prefix"
  exit 0
fi

for tool in x86_64-w64-mingw32-g++-posix cmake ninja flock; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian: g++-mingw-w64-x86-64-posix cmake ninja-build util-linux)."
done
. scripts/lib/debian-source.sh

mkdir -p "$cache"
exec 9>"$cache/qt-$upstream_version-$key.lock"
if ! flock -n 9; then
  echo "mingw-qt: another run is building $prefix; waiting for it" >&2
  flock 9
fi
if complete; then  # the other run finished it
  echo "$prefix"
  exit 0
fi

work="$prefix-work"
mkdir -p "$work"
started=$SECONDS
if [ ! -f "$work/source.done" ]; then
  echo "== qt6-base $qt_version source (Debian bookworm)" >&2
  fetch_debian_source "qt6-base=$qt_version" "$work"
  rm -rf "$work/apt" "$work/download"
  touch "$work/source.done"
  echo "fetched and unpacked in $((SECONDS - started)) s" >&2
fi

# The toolchain file lives beside the prefix: Qt's installed package refers to it by path, and
# the clone it came from may be gone when a later clone uses this Qt.
mkdir -p "$prefix"
cp "$toolchain" "$prefix/mingw64-compilers.cmake"
if [ ! -f "$work/configure.done" ]; then
  echo "== qt6-base configure for mingw-w64" >&2
  rm -rf "$work/build"
  cmake -S "$work/source" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64-compilers.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >"$work/configure.log" 2>&1 ||
    fail "Qt does not configure (see $work/configure.log)."
  touch "$work/configure.done"
fi

# ORBELIN_QT_JOBS: how many compilers at once (two unless told; the machine may be shared).
jobs=${ORBELIN_QT_JOBS:-2}
echo "== qt6-base build for mingw-w64 with $jobs jobs (about 30 min on two idle cores)" >&2
build_started=$SECONDS
nice -n 19 cmake --build "$work/build" -j"$jobs" >>"$work/build.log" 2>&1 ||
  fail "Qt does not build (see the end of $work/build.log)."
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  fail "Qt does not install into $prefix (see $work/install.log)."
record_options
echo "$qt_version" >"$stamp"
rm -rf "$work"
echo "Qt $qt_version built into $prefix in $((SECONDS - build_started)) s ($(du -sm "$prefix" | cut -f1) MB)" >&2
echo "$prefix"
