#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each for SECONDS (default 60), starting from its seed
# corpus in fuzz/corpus/<target>/, and prints per target the inputs executed and what was
# found. New inputs gather in $VAREK_BUILD_DIR/fuzz-corpus/<target>/ (the seeds stay as they
# are); a crash, leak, timeout or out-of-memory input is kept in
# $VAREK_BUILD_DIR/fuzz-findings/<target>/ with the target's log. A target stops at its first
# finding. The exit status is 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
dir="${VAREK_BUILD_DIR:-build}"
if [ ! -f "$dir/CMakeCache.txt" ]; then
  gen=()
  if command -v ninja >/dev/null 2>&1; then gen=(-G Ninja); fi
  cmake -S . -B "$dir" "${gen[@]}" >/dev/null
fi
cmake --build "$dir" --target fuzzers >/dev/null

status=0
printf '%-16s %12s  %s\n' target executions findings
for target in "$dir"/fuzz-build/bin/fuzz_*; do
  name="$(basename "$target")"
  seeds="fuzz/corpus/$name"
  work="$dir/fuzz-corpus/$name"
  findings="$dir/fuzz-findings/$name"
  mkdir -p "$work" "$findings" "$seeds"
  stamp="$findings/.started"
  touch "$stamp"
  log="$findings/run.log"
  dict=()
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  "$target" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2560 \
    -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1 || true
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  found=()
  while IFS= read -r file; do found+=("$file"); done < <(
    find "$findings" -maxdepth 1 -type f -newer "$stamp" \
      \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
  printf '%-16s %12s  %s\n' "$name" "${runs:-?}" "${#found[@]}"
  for file in "${found[@]}"; do
    echo "    $file"
    status=1
  done
  rm -f "$stamp"
done
exit "$status"
