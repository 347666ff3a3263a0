#!/usr/bin/env bash
# The Debian source fetch of the Windows side's libraries (scripts/lib/debian-source.sh) takes its
# archive from the machine's own apt sources, a mirror of the user's included, in both of apt's
# formats: a one-line sources.list, a .list and a deb822 .sources file (its disabled stanza and
# an entry without main left out). Every source entry keeps the signature check with Debian's
# archive key. Only apt's configuration is read: nothing is downloaded.
#   debian_source_test.sh WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work" && mkdir -p "$work/sources.list.d" "$work/lists/partial" || exit 1

cat >"$work/sources.list" <<'LIST'
# the installer's line
deb [arch=amd64] http://mirror.example.net/debian bookworm main contrib
LIST
cat >"$work/sources.list.d/updates.list" <<'LIST'
deb http://mirror.example.net/debian bookworm-updates main
deb https://vendor.example.org/apt stable extras
LIST
cat >"$work/sources.list.d/security.sources" <<'SOURCES'
Types: deb
# the same archive, in deb822
URIs: https://mirror.example.net/debian-security
Suites: bookworm-security
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://old.example.net/debian
Suites: bookworm-backports
Components: main
Enabled: no
SOURCES
# The machine's apt configuration with these sources and lists never read.
cat >"$work/apt.conf" <<CONF
Dir::Etc::SourceList "$work/sources.list";
Dir::Etc::SourceParts "$work/sources.list.d";
Dir::State::Lists "$work/lists";
CONF

fail() {
  echo "FAILED: $*"
  exit 1
}
. "$root/scripts/lib/debian-source.sh"
APT_CONFIG="$work/apt.conf" debian_source_list "$work/got.list"
key=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/want.list" <<WANT
deb-src [signed-by=$key] http://mirror.example.net/debian/ bookworm main
deb-src [signed-by=$key] http://mirror.example.net/debian/ bookworm-updates main
deb-src [signed-by=$key] https://mirror.example.net/debian-security/ bookworm-security main
WANT
diff -u "$work/want.list" "$work/got.list" || fail "the source entries are not the machine's archive's"
echo "all checks passed"
