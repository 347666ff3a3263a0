#!/usr/bin/env bash
# Installs what is needed, builds the program, hands it a small sample batch through the
# temporary directory (as the companion application does) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target orbelin-print

tmp="${TMPDIR:-/tmp}"
samples="$PWD/samples"
# The plain hand-over: source directory and window geometry, then one job line per document.
# A UTF-8 byte-order mark makes the files read the same whatever the locale's character set.
bom=$'\xEF\xBB\xBF'
printf '%s%s\r\n%s\r\n%s\r\n%s\r\n%s\r\n' "$bom" "$samples" 120 80 760 520 > "$tmp/OrbelinexPara.Dat"
printf '%s%s\r\n%s\r\n%s\r\n%s\r\n' "$bom" \
  "   2  报告.docx" "   1  预算表.xlsx" "   1  照片.jpg" "   1  说明.pdf" > "$tmp/OrbelinexData.Dat"
echo "Sample hand-over written to $tmp/OrbelinexPara.Dat and $tmp/OrbelinexData.Dat"

program=build/dev/src/app/orbelin-print
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi
echo "No display: running on a virtual screen for 20 seconds."
timeout 20 xvfb-run -a "$program" || [ $? -eq 124 ]
