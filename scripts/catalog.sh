#!/usr/bin/env bash
# Writes the editor's catalog "catalog" in the given program directory: a line
#   PUBLIC "identifier" "file"   (CR LF)
# for each public identifier below whose DTD or entity set the machine's DTD packages hold
# (docbook-xml, w3c-sgml-lib, sgml-data), naming the file the packages' own catalogs give for it
# (the XML catalog /etc/xml/catalog, else the SGML catalog /etc/sgml/catalog). Lines already
# there stay as they are, the user's own and those of an identifier listed before, so a file the
# user chose is never replaced; a catalog that lists every identifier is not rewritten.
#
#   bash scripts/catalog.sh build/bin
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: catalog.sh PROGRAM-DIRECTORY" >&2; exit 2; }
program_dir="$1"
catalog="$program_dir/catalog"

identifiers=(
  "-//OASIS//DTD DocBook XML V4.1.2//EN"
  "-//OASIS//DTD DocBook XML V4.2//EN"
  "-//OASIS//DTD DocBook XML V4.3//EN"
  "-//OASIS//DTD DocBook XML V4.4//EN"
  "-//OASIS//DTD DocBook XML V4.5//EN"
  "-//W3C//DTD XHTML 1.0 Strict//EN"
  "-//W3C//DTD XHTML 1.0 Transitional//EN"
  "-//W3C//DTD XHTML 1.0 Frameset//EN"
  # XHTML 1.0's entity sets, which its package keeps away from the DTDs that name them.
  "-//W3C//ENTITIES Latin 1 for XHTML//EN"
  "-//W3C//ENTITIES Symbols for XHTML//EN"
  "-//W3C//ENTITIES Special for XHTML//EN"
  "-//W3C//DTD HTML 4.01//EN"
  "-//W3C//DTD HTML 4.01 Transitional//EN"
  "-//W3C//DTD HTML 4.01 Frameset//EN"
  "-//W3C//ENTITIES Latin1//EN//HTML"
  "-//W3C//ENTITIES Symbols//EN//HTML"
  "-//W3C//ENTITIES Special//EN//HTML"
)

# The entries of an SGML open catalog and of the catalogs it names, one a line:
# "identifier<TAB>file", the file made absolute against the directory of the catalog naming it.
# Comments (-- ... --) are skipped; every keyword but PUBLIC and CATALOG is read with the number
# of arguments it takes and left.
sgml_entries() {
  local file="$1" depth="${2:-0}"
  [ -r "$file" ] && [ "$depth" -lt 8 ] || return 0
  local dir
  dir="$(cd "$(dirname "$file")" && pwd)"
  local kind first second
  while IFS=$'\t' read -r kind first second; do
    case "$second" in /*) ;; *) second="$dir/$second" ;; esac
    case "$first" in /*) ;; *) [ "$kind" = C ] && first="$dir/$first" ;; esac
    if [ "$kind" = P ]; then
      printf '%s\t%s\n' "$first" "$second"
    elif [ "$kind" = C ]; then
      sgml_entries "$first" $((depth + 1))
    fi
  done < <(awk '
    BEGIN { RS = "\0" }
    {
      text = $0; n = 0; i = 1; len = length(text)
      while (i <= len) {
        c = substr(text, i, 1)
        if (c ~ /[ \t\r\n]/) { i++; continue }
        if (substr(text, i, 2) == "--") {
          e = index(substr(text, i + 2), "--")
          i = e ? i + e + 3 : len + 1
          continue
        }
        if (c == "\"" || c == "\047") {
          e = index(substr(text, i + 1), c)
          if (!e) break
          tok[++n] = substr(text, i + 1, e - 1); i += e + 1
          continue
        }
        j = i
        while (j <= len && substr(text, j, 1) !~ /[ \t\r\n"\047]/) j++
        tok[++n] = substr(text, i, j - i); i = j
      }
      arity["OVERRIDE"] = 1; arity["SGMLDECL"] = 1; arity["DOCUMENT"] = 1; arity["BASE"] = 1
      arity["CATALOG"] = 1; arity["PUBLIC"] = 2; arity["SYSTEM"] = 2; arity["DTDDECL"] = 2
      arity["DOCTYPE"] = 2; arity["ENTITY"] = 2; arity["NOTATION"] = 2; arity["DELEGATE"] = 2
      arity["LINKTYPE"] = 2
      for (k = 1; k <= n; k++) {
        word = toupper(tok[k])
        if (!(word in arity)) continue
        if (word == "PUBLIC" && k + 2 <= n) printf "P\t%s\t%s\n", tok[k + 1], tok[k + 2]
        if (word == "CATALOG" && k + 1 <= n) printf "C\t%s\t\n", tok[k + 1]
        k += arity[word]
      }
    }' "$file")
}

# The file the packages give for an identifier, when it is there; empty otherwise.
resolve() {
  local identifier="$1" found=""
  if command -v xmlcatalog >/dev/null 2>&1 && [ -r /etc/xml/catalog ]; then
    found="$(xmlcatalog /etc/xml/catalog "$identifier" 2>/dev/null | head -n1 || true)"
    case "$found" in
      file://*) found="${found#file://}" ;;
      /*) ;;
      *) found="" ;;
    esac
  fi
  if [ -z "$found" ] && [ -n "$sgml_table" ]; then
    found="$(awk -F'\t' -v id="$identifier" '$1 == id { print $2; exit }' <<<"$sgml_table")"
  fi
  [ -n "$found" ] && [ -f "$found" ] && printf '%s\n' "$found"
  return 0
}

# Whether the catalog lists the identifier already (a PUBLIC record of it, in any case of the
# keyword and with either quote).
listed() {
  [ -f "$catalog" ] || return 1
  awk -v id="$1" '
    BEGIN { RS = "\r\n|\r|\n" }
    {
      line = $0
      sub(/^[ \t]+/, "", line)
      if (toupper(substr(line, 1, 6)) != "PUBLIC") next
      rest = substr(line, 7)
      sub(/^[ \t,]+/, "", rest)
      q = substr(rest, 1, 1)
      if (q != "\"" && q != "\047") next
      rest = substr(rest, 2)
      e = index(rest, q)
      if (e && substr(rest, 1, e - 1) == id) { found = 1; exit }
    }
    END { exit found ? 0 : 1 }' "$catalog"
}

sgml_table=""
[ -r /etc/sgml/catalog ] && sgml_table="$(sgml_entries /etc/sgml/catalog)"

added=""
for identifier in "${identifiers[@]}"; do
  listed "$identifier" && continue
  file="$(resolve "$identifier")"
  [ -n "$file" ] || continue
  # The editor's catalog has no way to hold a double quote inside a field.
  case "$identifier$file" in *'"'*) continue ;; esac
  added+="PUBLIC \"$identifier\" \"$file\""$'\r\n'
done

[ -n "$added" ] || exit 0
mkdir -p "$program_dir"
# Replaced whole, never written in place: the editor may be reading it.
temporary="$(mktemp "$program_dir/.catalog.XXXXXX")"
trap 'rm -f "$temporary"' EXIT
if [ -s "$catalog" ]; then
  cat "$catalog" >"$temporary"
  # A last line without its line end would run into the first one added.
  case "$(tail -c1 "$catalog" | od -An -tx1 | tr -d ' \n')" in
    0a | 0d) ;;
    *) printf '\r\n' >>"$temporary" ;;
  esac
fi
printf '%s' "$added" >>"$temporary"
chmod 644 "$temporary"
mv -f "$temporary" "$catalog"
trap - EXIT
echo "catalog.sh: the catalog $catalog now names $(printf '%s' "$added" | grep -c PUBLIC) more public DTDs and entity sets"
