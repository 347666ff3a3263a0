# Debian's own source packages for the Windows side's libraries, fetched and verified. Sourced by
# the mingw-*.sh scripts; expects a fail() of the caller's.
#
# fetch_debian_source PACKAGE[=VERSION] WORK: downloads bookworm's source package PACKAGE (with its
# updates and security fixes) into WORK/download and unpacks it into WORK/source; sets
# debian_source_version. The system's package sources carry no source entries and are left as
# they are: the download reads the archive's source indices through an apt configuration of its
# own, from the mirror and suites the system installs from.
fetch_debian_source() {
  local package=$1 work=$2
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  local tool
  for tool in apt-get dpkg-source; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian: apt dpkg-dev)."
  done
  [ -f "$keyring" ] || fail "$keyring is missing (Debian: debian-archive-keyring)."

  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/download"
  cat >"$work/apt/sources.sources" <<SOURCES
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
SOURCES
  local apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.sources"
    -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o Acquire::Languages=none
    # The files land in a directory of the caller's; apt's unprivileged download user need not reach it.
    -o APT::Sandbox::User=
  )
  apt-get "${apt_options[@]}" -qq update || fail "apt cannot read Debian's source indices."
  # Verified: apt takes each file's checksum from the Sources index, whose Release file is signed
  # by Debian's archive key (the keyring above), and refuses a file that does not match; then
  # dpkg-source checks the files against the .dsc. Nothing downloaded is built before both pass.
  # (dpkg-source also looks for the uploader's own signature on the .dsc, whose key is not on the
  # machine; it warns, in its log, and the archive's signature stands for it.)
  rm -f "$work"/download/*
  (cd "$work/download" && apt-get "${apt_options[@]}" -qq source --download-only "$package") ||
    fail "apt cannot download the $package source package."
  local dsc
  dsc=$(ls "$work"/download/"${package%%=*}"_*.dsc)
  debian_source_version=$(sed -n 's/^Version: //p' "$dsc")
  rm -rf "$work/source"
  dpkg-source --no-copy -x "$dsc" "$work/source" >/dev/null 2>"$work/dpkg-source.log" ||
    fail "dpkg-source cannot unpack $dsc (see $work/dpkg-source.log)."
}
