#!/usr/bin/env bash
# scripts/test-package-install.sh on a machine that already has orbelin-print, in each state
# dpkg may hold it in (installed, or the configuration files of a removed one, or half done):
# it says so and ends without installing or removing anything. dpkg-query answers for the
# package through a stand-in; apt-get and sudo are stand-ins that note every call.
#   package_install_test.sh WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work" && mkdir -p "$work/fakes" || exit 1

real_query=$(command -v dpkg-query)
cat >"$work/fakes/dpkg-query" <<FAKE
#!/bin/sh
for argument; do
  [ "\$argument" = orbelin-print ] && { printf '%s' "\$PACKAGE_STATE"; exit 0; }
done
exec "$real_query" "\$@"
FAKE
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$work/calls" >"$work/fakes/$tool"
done
chmod +x "$work/fakes"/*

failures=0
for state in installed config-files half-configured unpacked; do
  rm -f "$work/calls"
  output=$(PATH="$work/fakes:$PATH" PACKAGE_STATE=$state bash "$root/scripts/test-package-install.sh" \
    "$work/orbelin-print_0_amd64.deb" 2>&1)
  status=$?
  problem=
  [ "$status" -eq 0 ] || problem="exit status $status"
  grep -q "SKIPPED" <<<"$output" || problem+=" no word that the step is skipped"
  [ ! -s "$work/calls" ] || problem+=" called: $(tr '\n' ';' <"$work/calls")"
  if [ -n "$problem" ]; then
    echo "FAILED: with the package $state:$problem"
    echo "$output" | tail -5
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
