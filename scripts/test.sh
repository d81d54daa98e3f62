#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test headless, in $VAREK_BUILD_DIR
# (default build/). Extra arguments go to the configure step. Prints the time of each
# phase, with the load average at its end.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAREK_BUILD_DIR:-build}"

phase_start=$SECONDS
phase_done() {
  echo "test.sh [$dir] $1: $((SECONDS - phase_start)) s (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  phase_start=$SECONDS
}

bash scripts/setup.sh
phase_done "setup"
bash scripts/build.sh "$@"
phase_done "configure+build"
export QT_QPA_PLATFORM=offscreen
# Qt wants a runtime directory of the user's own; a private one keeps it quiet.
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
status=0
ctest --test-dir "$dir" --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" || status=$?
phase_done "tests"
exit "$status"
