# Debian's own source packages for the Windows side's libraries, fetched and verified. Sourced by
# the mingw-*.sh scripts; expects a fail() of the caller's.
#
# fetch_debian_source PACKAGE[=VERSION] WORK: downloads the source package PACKAGE of the Debian
# release the machine installs from (with its updates and security fixes) into WORK/download and
# unpacks it into WORK/source; sets debian_source_version. The archive is the one the machine's own
# apt sources name, whatever mirror that is: each of their entries of Debian's archive (as apt
# itself reads /etc/apt/sources.list and sources.list.d, one-line and deb822 files alike) becomes a
# source entry of the same address and suite, in an apt configuration of its own. The system's
# sources are left as they are.
fetch_debian_source() {
  local package=$1 work=$2
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  local tool
  for tool in apt-get dpkg-source; do
    command -v "$tool" >/dev/null || fail "$tool is missing (Debian: apt dpkg-dev)."
  done
  [ -f "$keyring" ] || fail "$keyring is missing (Debian: debian-archive-keyring)."

  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/download"
  debian_source_list "$work/apt/sources.list"
  local apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o Acquire::Languages=none
    # The files land in a directory of the caller's; apt's unprivileged download user need not reach it.
    -o APT::Sandbox::User=
  )
  apt-get "${apt_options[@]}" -qq update >"$work/apt-update.log" 2>&1 ||
    fail "apt cannot read Debian's source indices from $(cut -d' ' -f3,4 "$work/apt/sources.list" | tr '\n' ';')
see $work/apt-update.log."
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

# debian_source_list FILE: the source entries of the archive the machine installs from, one line
# each, into FILE. Those of its binary entries whose signed Release file says Debian (apt checked
# it when it last read them); on a machine whose lists have never been read, every entry's main
# component, and the Debian key turns down whatever is not Debian's.
debian_source_list() {
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg entries uri suite
  entries=$(_debian_binary_entries 'Origin: Debian' 'Trusted: yes')
  [ -n "$entries" ] || entries=$(_debian_binary_entries --no-release-info)
  [ -n "$entries" ] ||
    fail "the machine's apt sources name no archive with a main component (see /etc/apt/sources.list.d)."
  while read -r uri suite; do
    echo "deb-src [signed-by=$keyring] $uri $suite main"
  done <<<"$entries" >"$1"
}

# _debian_binary_entries [--no-release-info | FILTER...]: "URI SUITE" of each binary entry of the
# machine's apt sources with a main component (and apt's FILTERs, "Field: value", on what their
# Release files say; --no-release-info: those whose Release file has not been read too), once each.
_debian_binary_entries() {
  local options=() filters=('Created-By: Packages' 'Component: main')
  if [ "${1:-}" = --no-release-info ]; then options=(--no-release-info); else filters+=("$@"); fi
  apt-get indextargets "${options[@]}" --format '$(REPO_URI) $(RELEASE)' "${filters[@]}" | sort -u
}
