#!/usr/bin/env bash
# Draws the user guide's pictures anew from the built windows, on an X display of its own:
#   bash scripts/screenshots.sh   (writes docs/images/*.png)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target orbelin-screenshots
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  build/dev/tools/screenshots/orbelin-screenshots docs/images
