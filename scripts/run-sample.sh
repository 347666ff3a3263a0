#!/usr/bin/env bash
# Installs what is needed, builds the program, hands it a sample batch through a temporary
# directory of its own (as the companion application does: a DOCX in 2 copies, an XLSX, a JPEG
# and a PDF line that is not printed) and starts it. Without a default printer on the machine
# the jobs go to a private print spooler that keeps each one as a PDF.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --for run
cmake --preset dev >/dev/null
cmake --build --preset dev --target orbelin-print

sample="$PWD/build/sample"
[ -f "$sample/spooler/cupsd.pid" ] && bash scripts/demo-spooler.sh stop "$sample/spooler"
rm -rf "$sample"
mkdir -p "$sample/tmp"

# The question goes to CUPS's own tool, which also knows the user's and the environment's choice
# of destination; its answer is read in English whatever the user's language.
if LC_ALL=C lpstat -d 2>/dev/null | grep -q "^system default destination:"; then
  echo "Printing on this machine's default printer: $(lpstat -d)"
  pdfs=""
else
  trap 'bash scripts/demo-spooler.sh stop "$sample/spooler"' EXIT
  export CUPS_SERVER
  CUPS_SERVER=$(bash scripts/demo-spooler.sh start "$sample/spooler")
  pdfs="$sample/spooler/out"
  echo "No default printer here: a private spooler keeps every job as a PDF in $pdfs"
fi

# A UTF-8 byte-order mark makes the files read the same whatever the locale's character set.
bom=$'\xEF\xBB\xBF'
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }
jobs=("   2  报告.docx" "   1  预算表.xlsx" "   1  照片.jpg" "   1  说明.pdf")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # Interactive: the detection dialog comes first (no setting is stored in this directory),
  # then the main window; "连续打印" prints the checked lines.
  { printf '%s' "$bom"; crlf "$PWD/samples" 120 80 760 520; } >"$sample/tmp/OrbelinexPara.Dat"
  { printf '%s' "$bom"; crlf "${jobs[@]}"; } >"$sample/tmp/OrbelinexData.Dat"
  echo "Starting orbelin-print; close its window to end."
  TMPDIR="$sample/tmp" build/dev/src/app/orbelin-print
else
  # No display: the unattended hand-over prints everything without asking and ends.
  printf '2\r\n' >"$sample/tmp/OrbelinToolType.Ini"
  { printf '%s' "$bom"; crlf "$PWD/samples/" 1 120 80 760 520 210 297; } >"$sample/tmp/OrbelinexParaSP.Dat"
  { printf '%s' "$bom"; crlf "${jobs[@]}"; } >"$sample/tmp/OrbelinexDataSP.Dat"
  echo "No display: printing the sample batch unattended."
  TMPDIR="$sample/tmp" QT_QPA_PLATFORM=offscreen timeout 300 build/dev/src/app/orbelin-print
fi

if [ -n "$pdfs" ]; then
  # Every job the program handed over has reached the backend once the scheduler holds none
  # unfinished (the bound only catches a hang).
  . scripts/lib/wait.sh
  all_done() { [ -z "$(lpstat -o 2>/dev/null)" ] && [ -z "$(ls "$pdfs"/*.part 2>/dev/null)" ]; }
  wait_until 120 all_done || echo "The spooler still holds unfinished jobs." >&2
  echo "Printed jobs:"
  for pdf in "$pdfs"/*.pdf; do
    [ -e "$pdf" ] && echo "  $pdf  ($(cat "${pdf%.pdf}.title"))"
  done
fi
