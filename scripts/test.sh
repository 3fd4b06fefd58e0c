#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds, and runs every test: the normal
# build's tests, a sanitizer build of the tests (the widget tests offscreen), and short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
python3 scripts/check-layers.py
python3 scripts/check-translations.py
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j2)
if [ "${DIALMAP_SKIP_EXTRA:-0}" != "1" ]; then
    bash scripts/extra-checks.sh
fi
