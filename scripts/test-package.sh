#!/usr/bin/env bash
# Builds the Debian package and checks it (contents, conffiles, lintian), then installs it, uses
# it and removes it again (scripts/test-package-install.sh; skipped, and said so, where the
# machine already has the package). Needs root (or sudo) for installing.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== package build"
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build/package/orbelin-print_*.deb
cpack --preset deb >/dev/null
deb=$(ls "$PWD"/build/package/orbelin-print_*.deb)
echo "built $deb"

echo "== package checks"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/orbelin-print ./usr/libexec/orbelin/orbelin-office-server \
            ./etc/xdg/orbelin/automation-servers.conf ./etc/xdg/orbelin/OrbelinToolType.Ini \
            ./usr/share/applications/orbelin-print.desktop ./usr/lib/mime/packages/orbelin-print \
            ./usr/share/man/man1/orbelin-print.1.gz ./usr/share/man/man1/orbelin-office-server.1.gz \
            ./usr/share/man/zh_CN/man1/orbelin-print.1.gz ./usr/share/man/zh_CN/man1/orbelin-office-server.1.gz \
            ./usr/share/doc/orbelin-print/user-guide.html ./usr/share/doc/orbelin-print/user-guide.zh-CN.html \
            ./usr/share/metainfo/cn.orbelin.print.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/orbelin-print.svg \
            ./usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/orbelin-print.png; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
# Every picture the guides' pages show is in the package beside them.
doc=./usr/share/doc/orbelin-print
for page in user-guide.html user-guide.zh-CN.html; do
  pictures=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$doc/$page" | grep -o '<img src="[^"]*"' | sed 's/^<img src="//; s/"$//')
  [ -n "$pictures" ] || { echo "$page shows no picture"; exit 1; }
  for picture in $pictures; do
    grep -q " $doc/$picture\$" <<<"$contents" || { echo "$page shows $picture, missing from the package"; exit 1; }
  done
done
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)
for conffile in /etc/xdg/orbelin/automation-servers.conf /etc/xdg/orbelin/OrbelinToolType.Ini; do
  grep -qx "$conffile" <<<"$conffiles" || { echo "not a conffile: $conffile"; exit 1; }
done
desktop-file-validate packaging/orbelin-print.desktop || { echo "desktop entry not valid"; exit 1; }
# Errors fail the check; warnings and notes are shown for the record.
lintian --allow-root --fail-on error --suppress-tags-from-file /dev/null "$deb" || exit 1

bash scripts/test-package-install.sh "$deb"
