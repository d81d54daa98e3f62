#!/usr/bin/env bash
# Configures and builds (Ninja when present) into $VAREK_BUILD_DIR, default build/: every
# target, or only those named in $VAREK_TARGETS. Extra arguments go to the configure step,
# e.g. -DVAREK_SANITIZE=ON. Jobs: $CMAKE_BUILD_PARALLEL_LEVEL, default one a processor.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAREK_BUILD_DIR:-build}"
gen=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$dir/CMakeCache.txt" ]; then gen=(-G Ninja); fi
targets=()
for target in ${VAREK_TARGETS:-}; do targets+=(--target "$target"); done
cmake -S . -B "$dir" "${gen[@]}" "$@"
cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
