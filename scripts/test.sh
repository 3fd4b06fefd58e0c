#!/usr/bin/env bash
# Installs what is missing, checks the formatting, the layers and the translations, builds, and
# runs every test of the build (the widget tests offscreen). CI (.ci/run) then runs
# scripts/extra-checks.sh: a sanitizer build of the tests and short fuzz runs; so does this script
# with DIALMAP_EXTRA_CHECKS=1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
python3 scripts/check-layers.py
python3 scripts/check-translations.py
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# One test per processor, at most six (the device tests keep their deadlines); a test that hangs
# fails after five minutes instead of holding up the run.
jobs=$(nproc)
(cd build && ctest --output-on-failure --timeout 300 -j"$((jobs < 6 ? jobs : 6))")
if [ "${DIALMAP_EXTRA_CHECKS:-0}" = "1" ]; then
    bash scripts/extra-checks.sh
fi
