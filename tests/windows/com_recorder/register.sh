#!/usr/bin/env bash
# Registers the recording automation server in a Wine prefix as the local server of
# word.Application, kwps.Application, ket.Application and Excel.Application, started with the
# options given here (see main.cpp); --unregister removes it again. A program then run in that
# prefix that creates one of these objects talks to the recorder, which logs each call.
#   register.sh --log /tmp/calls.jsonl --fail PrintOut
#   register.sh --unregister
# WINEPREFIX names the prefix (default: build/mingw/wineprefix, the mingw tests' own) and
# ORBELIN_COM_RECORDER the server (default: the mingw build's). The registration lives in the
# prefix's registry until it is removed; a --log FILE given as a Linux path is handed over as
# Wine's name for it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$root/build/mingw/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
server="${ORBELIN_COM_RECORDER:-$root/build/mingw/tests/windows/orbelin-com-recorder.exe}"
[ -f "$server" ] || {
  echo "register.sh: $server is missing (cmake --build --preset mingw)." >&2
  exit 1
}

mode=--register
args=()
while [ $# -gt 0 ]; do
  case "$1" in
  --unregister) mode=--unregister ;;
  --log)
    [ $# -ge 2 ] || {
      echo "register.sh: --log needs a file." >&2
      exit 2
    }
    log="$2"
    case "$log" in /*) log="$(winepath -w "$log")" ;; esac
    args+=(--log "$log")
    shift
    ;;
  *) args+=("$1") ;;
  esac
  shift
done
if [ "$mode" = --unregister ]; then
  wine "$server" --unregister
else
  wine "$server" --register "${args[@]}"
fi
