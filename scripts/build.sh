#!/usr/bin/env bash
# Configures and builds into build/ (Ninja when present).
set -euo pipefail
cd "$(dirname "$0")/.."
gen=()
if command -v ninja >/dev/null 2>&1 && [ ! -f build/CMakeCache.txt ]; then gen=(-G Ninja); fi
cmake -S . -B build "${gen[@]}" "$@"
cmake --build build --parallel "$(nproc)"
