#!/usr/bin/env bash
# Sets up the machine, builds the editor (not the tests: scripts/test.sh builds those), and
# starts it with the given files, in the caller's directory, so relative names find them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
VAREK_TARGETS=varek bash "$root/scripts/build.sh"
dir="${VAREK_BUILD_DIR:-build}"
case "$dir" in /*) ;; *) dir="$root/$dir" ;; esac
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: the editor is built ($dir/bin/varek) but needs a display to show its window, and" \
       "none is set (DISPLAY). Without one, QT_QPA_PLATFORM=offscreen VAREK_SCREENSHOT=file.png" \
       "bash scripts/run.sh saves a picture of the main window instead." >&2
  exit 1
fi
exec "$dir/bin/varek" "$@"
