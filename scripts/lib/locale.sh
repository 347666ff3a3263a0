# Running a command under a given locale, also one that the machine has not generated: its data
# is compiled once (localedef, from the locales package's sources) into build/locale of this
# clone and found through LOCPATH, so nothing of the system's changes. The C library, and so Qt,
# LibreOffice and Wine, take it from there; CUPS and Qt read the name from LANG. Source it; it
# expects a fail() of the caller's.

# in_locale NAME COMMAND [ARGUMENT...]: COMMAND with LANG=NAME and no LC_* or LANGUAGE variable
# of the caller's overriding it.
in_locale() {
  local name=$1 variable
  shift
  local settings=(LANG="$name")
  for variable in $(compgen -e); do
    case $variable in LC_* | LANGUAGE) settings=(-u "$variable" "${settings[@]}") ;; esac
  done
  if ! _locale_known "$name"; then
    _locale_compile "$name" || return 1
    settings+=(LOCPATH="$(_locale_dir):/usr/lib/locale")
  fi
  env "${settings[@]}" "$@"
}

_locale_dir() { echo "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/locale"; }

# _locale_known NAME: the C library sets NAME without help (the error, not its wording, counts).
_locale_known() { [ -z "$(env -u LOCPATH LC_ALL="$1" locale 2>&1 >/dev/null)" ]; }

# _locale_compile NAME: NAME (language_TERRITORY.CHARSET) compiled into build/locale, once.
_locale_compile() {
  local name=$1 dir
  dir=$(_locale_dir)
  [ -f "$dir/$name/LC_CTYPE" ] && return 0
  command -v localedef >/dev/null || { fail "localedef is missing (Debian: locales)."; return 1; }
  mkdir -p "$dir"
  rm -rf "$dir/$name"
  localedef -i "${name%%.*}" -f "${name#*.}" "$dir/$name.part" >"$dir/$name.log" 2>&1 &&
    mv "$dir/$name.part" "$dir/$name" ||
    { fail "the locale $name cannot be compiled (see $dir/$name.log)."; return 1; }
}
