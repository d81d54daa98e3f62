#!/usr/bin/env bash
# Configures and builds (Ninja when present) into $VAREK_BUILD_DIR, default build/: every
# target, or only those named in $VAREK_TARGETS. Extra arguments go to the configure step,
# e.g. -DVAREK_SANITIZE=ON. Jobs: $CMAKE_BUILD_PARALLEL_LEVEL, default one a processor.
#
# Where the build is optimised with a profile (VAREK_PGO, GCC), a training build in
# <build>/pgo-training/ (the model and bench_parse, compiled to count what runs) first opens
# generated documents and leaves the profile in <build>/profile/, which this build reads.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${VAREK_BUILD_DIR:-build}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

configure() {
  local folder="$1"
  shift
  local gen=()
  if command -v ninja >/dev/null 2>&1 && [ ! -f "$folder/CMakeCache.txt" ]; then gen=(-G Ninja); fi
  cmake -S . -B "$folder" "${gen[@]}" "$@"
}

configure "$dir" "$@"
if grep -q '^VAREK_PGO_ACTIVE:INTERNAL=ON$' "$dir/CMakeCache.txt"; then
  build="$(cd "$dir" && pwd)"
  training="$build/pgo-training"
  profile="$(sed -n 's/^VAREK_PGO_PROFILE:PATH=//p' "$dir/CMakeCache.txt")"
  # Its own options as this build's, but for what only the training needs; the counts do not
  # depend on link-time optimisation, which would only slow its link.
  configure "$training" "$@" -DVAREK_PGO_TRAINING=ON "-DVAREK_PGO_PROFILE=$profile" \
    -DVAREK_LTO=OFF -DVAREK_TESTS=OFF -DVAREK_BENCH=ON
  cmake --build "$training" --parallel "$jobs" --target bench_parse
  # Counts add up run on run: each training starts from none.
  rm -rf "$profile"
  if ! "$training/bin/bench_parse" --train; then
    echo "build.sh: the training run failed; the build is optimised with what it recorded" >&2
  fi
fi

targets=()
for target in ${VAREK_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
