#!/usr/bin/env bash
# The set-up's catalog beside the program: scripts/catalog.sh into a scratch folder that holds a
# catalog of the user's, once and then again. The user's lines stay first and as they were (the
# last one had no line end), every line added names a file that is there, an identifier the user
# listed is not listed again, and the second run changes nothing. Where the DTD packages are
# installed, DocBook XML 4.1.2, XHTML 1.0 Strict with its entity sets and HTML 4.01 are named.
#
#   bash catalog_test.sh SCRIPT SCRATCH-FOLDER
set -euo pipefail
script="$1"
scratch="$2"
fail() { echo "catalog_test: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
catalog="$scratch/catalog"
own=$'PUBLIC "-//Mine//DTD Memo//EN" "/home/me/memo.dtd"\r\nPUBLIC "-//OASIS//DTD DocBook XML V4.5//EN" "/home/me/docbookx.dtd"'
printf '%s' "$own" >"$catalog"

bash "$script" "$scratch" >/dev/null || fail "the script failed"
first="$(cat "$catalog"; printf x)"
first="${first%x}"
[ "${first:0:${#own}}" = "$own" ] || fail "the user's lines did not stay first, as they were:"$'\n'"$first"
[ "${first:${#own}:2}" = $'\r\n' ] || fail "the user's last line got no line end before the lines added"

while IFS= read -r line; do
  line="${line%$'\r'}"
  [ -n "$line" ] || continue
  [[ "$line" =~ ^PUBLIC\ \"[^\"]*\"\ \"([^\"]*)\"$ ]] || fail "a line not in the editor's form: $line"
  path="${BASH_REMATCH[1]}"
  [[ "$path" == /home/me/* ]] || [ -f "$path" ] || fail "a line names a file that is not there: $line"
done <"$catalog"
[ "$(grep -c 'DocBook XML V4.5' "$catalog")" -eq 1 ] || fail "DocBook XML 4.5, which the user listed, is listed again"

if [ -f /usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd ]; then
  for expected in \
    'PUBLIC "-//OASIS//DTD DocBook XML V4.1.2//EN" "/usr/share/xml/docbook/schema/dtd/4.1.2/docbookx.dtd"' \
    'PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" "' \
    'PUBLIC "-//W3C//ENTITIES Latin 1 for XHTML//EN" "' \
    'PUBLIC "-//W3C//ENTITIES Symbols for XHTML//EN" "' \
    'PUBLIC "-//W3C//ENTITIES Special for XHTML//EN" "' \
    'PUBLIC "-//W3C//DTD HTML 4.01//EN" "'; do
    grep -qF "$expected" "$catalog" || fail "the catalog lacks $expected"
  done
fi

bash "$script" "$scratch" >/dev/null || fail "the second run failed"
second="$(cat "$catalog"; printf x)"
[ "${second%x}" = "$first" ] || fail "a second run changed the catalog"
echo "catalog_test: passed"
