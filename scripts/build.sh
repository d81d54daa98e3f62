#!/usr/bin/env bash
# Configures and builds (Ninja when present) into $VAREK_BUILD_DIR, default build/.
# Extra arguments go to the configure step, e.g. -DVAREK_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAREK_BUILD_DIR:-build}"
gen=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/CMakeCache.txt" ]; then gen=(-G Ninja); fi
cmake -S . -B "$dir" "${gen[@]}" "$@"
cmake --build "$dir" --parallel "$(nproc)"
