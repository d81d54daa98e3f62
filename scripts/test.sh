#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test headless, in $VAREK_BUILD_DIR
# (default build/). Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${VAREK_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
