#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test headless, in $VAREK_BUILD_DIR
# (default build/). Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
# Qt wants a runtime directory of the user's own; a private one keeps it quiet.
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
ctest --test-dir "${VAREK_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
