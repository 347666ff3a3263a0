#!/usr/bin/env bash
# The Debian package's copyright file (packaging/copyright): in Debian's machine-readable format
# (a header with Format first; field lines and indented continuation lines; every Files
# paragraph with its Copyright and License; every licence it names given in place, as a License
# paragraph of its own or among Debian's common licences), and naming the Debian package of every library
# that the programs link.
#   copyright_test.sh PROGRAM...
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
copyright=$root/packaging/copyright
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the first line is not the Format field of the machine-readable format"
# Paragraph by paragraph: the fields each has, and the licences its License fields name.
report=$(awk '
  function finish() {
    if (fields == "") return
    if (fields ~ / Files /) {
      if (fields !~ / Copyright /) print "problem a Files paragraph without Copyright, line " start
      if (fields !~ / License /) print "problem a Files paragraph without License, line " start
      if (licence != "") print "uses " licence
      if (has_text) print "defines " licence  # the text given in place
    } else if (fields ~ / License / && paragraph > 1) {
      if (!has_text) print "problem the License paragraph " licence " has no text, line " start
      print "defines " licence
    } else if (paragraph > 1) {
      print "problem a paragraph that is neither Files nor License, line " start
    }
    fields = ""; licence = ""; has_text = 0
  }
  /^$/ { finish(); next }
  /\t/ { print "problem a tab, line " NR }
  /^[ ]/ {
    if (fields == "") print "problem a continuation line that starts a paragraph, line " NR
    if (last == "License") has_text = 1
    next
  }
  /^[A-Za-z-]+:/ {
    if (fields == "") { paragraph++; start = NR; fields = " " }
    name = $0; sub(/:.*/, "", name); last = name
    fields = fields name " "
    if (name == "License") { licence = $0; sub(/^License:[ ]*/, "", licence) }
    next
  }
  { print "problem neither a field nor a continuation, line " NR }
  END { finish() }
' "$copyright")
while read -r kind rest; do
  [ "$kind" = problem ] && fail "$rest"
done <<<"$report"
defined=$(sed -n 's/^defines //p' <<<"$report")
for licence in $(sed -n 's/^uses //p' <<<"$report" | sed 's/ and / /g; s/ or / /g'); do
  grep -qxF "$licence" <<<"$defined" || [ -f "/usr/share/common-licenses/$licence" ] ||
    fail "the licence $licence has no License paragraph and is none of Debian's common licences"
done

# Every library the programs load by their own NEEDED entries, by the Debian package that holds
# it for the machine's architecture. The sanitizers' runtimes are the test builds' alone.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null) || fail "dpkg-architecture is missing (Debian: dpkg-dev)"
for program in "$@"; do
  [ -x "$program" ] || { fail "no program $program"; continue; }
  for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    case "$library" in libasan.* | libubsan.* | liblsan.* | libtsan.*) continue ;; esac
    package=$(dpkg -S "*/$multiarch/$library" 2>/dev/null | head -1 | cut -d: -f1)
    [ -n "$package" ] || { fail "$(basename "$program") links $library, which no Debian package holds"; continue; }
    grep -qw -- "$package" "$copyright" ||
      fail "$(basename "$program") links $library of $package, which the copyright file does not name"
  done
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
