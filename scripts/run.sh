#!/usr/bin/env bash
# Sets up the machine, builds, and starts the editor with the given files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/bin/varek "$@"
