#!/usr/bin/env bash
# Builds the libFuzzer targets and runs them side by side from their seed corpora in
# fuzz/corpus/<target>/, one worker per processor ($VAREK_FUZZ_JOBS workers when set): each
# target runs for SECONDS (default 60) on a worker of its own, and while there are more targets
# than workers the others wait for one to finish. $VAREK_FUZZ_TARGETS ("fuzz_a fuzz_b") runs only
# those. Prints per target the inputs executed, the inputs a second of its worker, its peak
# memory and what was found. New inputs gather in $VAREK_BUILD_DIR/fuzz-corpus/<target>/ (the
# seeds stay as they are); a crash, leak, timeout or out-of-memory input is kept in
# $VAREK_BUILD_DIR/fuzz-findings/<target>/ with the target's log. A target stops at its first
# finding. The exit status is 1 when any target found something.
#
# The sanitizers run with a lighter allocator than their own default ($ASAN_OPTIONS, when set,
# replaces it): no fill of new blocks, shorter allocation stacks in a report, a smaller
# quarantine of freed blocks. A parse target makes many small blocks an input, and with the
# defaults each costs a 4 KiB fill, a 30-frame unwind, and a fresh page once the 256 MiB
# quarantine holds the last thousand inputs' blocks: most of an input's time. A use after free
# within an input is still caught; a finding run alone gets the full stacks.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
workers="${VAREK_FUZZ_JOBS:-$(nproc)}"
case "$workers" in
  ''|*[!0-9]*|0) echo "scripts/fuzz.sh: VAREK_FUZZ_JOBS must be a number of workers" >&2; exit 2 ;;
esac
dir="${VAREK_BUILD_DIR:-build}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=0:malloc_context_size=5:quarantine_size_mb=16:thread_local_quarantine_size_kb=64}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  cmake -S . -B "$dir" "${gen[@]}" >/dev/null
fi
cmake --build "$dir" --target fuzzers >/dev/null

targets=()
if [ -n "${VAREK_FUZZ_TARGETS:-}" ]; then
  for name in $VAREK_FUZZ_TARGETS; do
    if [ ! -x "$dir/fuzz-build/bin/$name" ]; then echo "scripts/fuzz.sh: no fuzz target $name" >&2; exit 2; fi
    targets+=("$name")
  done
else
  for target in "$dir"/fuzz-build/bin/fuzz_*; do targets+=("$(basename "$target")"); done
fi

# One target's run; its log and findings stay in its findings folder.
run() {
  local name="$1"
  local seeds="fuzz/corpus/$name" work="$dir/fuzz-corpus/$name" findings="$dir/fuzz-findings/$name"
  mkdir -p "$work" "$findings" "$seeds"
  touch "$findings/.started"
  local dict=()
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  # The plain schedule: the entropic one keeps every feature of a large target as rare until it has
  # been seen 255 times, and for the parse a run then costs a search of tens of thousands of them
  # per feature it reaches, most of a run's time.
  "$dir/fuzz-build/bin/$name" "${dict[@]}" -entropic=0 -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
    -rss_limit_mb=2560 -artifact_prefix="$findings/" "$work" "$seeds" >"$findings/run.log" 2>&1 || true
}

started=$(date +%s)
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$workers" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
wait

status=0
printf '%-16s %12s %10s %8s  %s\n' target inputs 'inputs/s' 'peak MB' findings
for name in "${targets[@]}"; do
  findings="$dir/fuzz-findings/$name"
  log="$findings/run.log"
  statOf() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }
  found=()
  while IFS= read -r file; do found+=("$file"); done < <(
    find "$findings" -maxdepth 1 -type f -newer "$findings/.started" \
      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  printf '%-16s %12s %10s %8s  %s\n' "$name" "$(statOf number_of_executed_units)" "$(statOf average_exec_per_sec)" \
    "$(statOf peak_rss_mb)" "${#found[@]}"
  for file in "${found[@]}"; do
    echo "    $file"
    status=1
  done
  rm -f "$findings/.started"
done
echo "${#targets[@]} targets, $workers workers, $(( $(date +%s) - started )) seconds"
exit "$status"
