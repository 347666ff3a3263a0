#!/usr/bin/env bash
# The README's sample command (scripts/run-sample.sh) as a check, once under each LOCALE given
# (default: C.UTF-8 and zh_CN.UTF-8): with no display and no print server of the machine's, so the
# batch is printed unattended on the private spooler and never on paper. Each run must print the
# four jobs (the DOCX twice, the XLSX, the JPEG) and leave no scheduler running.
#   bash scripts/test-sample.sh [LOCALE...]
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "test-sample: $*" >&2
  exit 1
}
. scripts/lib/locale.sh

locales=("$@")
[ ${#locales[@]} -gt 0 ] || locales=(C.UTF-8 zh_CN.UTF-8)
out=build/sample/spooler/out
for locale in "${locales[@]}"; do
  echo "== the sample under $locale"
  # A print server that is not there stands for a machine without a printer.
  in_locale "$locale" env -u DISPLAY -u WAYLAND_DISPLAY CUPS_SERVER="$PWD/build/no-print-server.sock" \
    timeout 600 bash scripts/run-sample.sh || fail "the sample failed under $locale"
  titles=$(for title in "$out"/job-*.title; do cat "$title" && echo; done 2>/dev/null | LC_ALL=C sort | tr '\n' '|')
  [ "$(ls "$out" | grep -c '^job-[0-9]*\.pdf$')" -eq 4 ] && [[ $titles == *"报告.docx|报告.docx|"* ]] &&
    [[ $titles == *"预算表.xlsx|"* ]] || fail "under $locale the spooler kept $(ls "$out") ($titles)"
  processes=$(ps -eo args=)
  ! grep -qF -- "-c $PWD/build/sample/spooler/cupsd.conf" <<<"$processes" ||
    fail "under $locale the sample left its scheduler running"
done
