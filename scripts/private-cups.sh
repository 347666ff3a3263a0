# A CUPS scheduler of its own, for shell scripts (tests and the demo spooler): the same layout as
# tests/support/private_cups.cpp (a private directory, a local socket, the system's filters and a
# capture backend that keeps each job as out/job-N.pdf with its title beside it). Source this
# file, then call cups_start DIR; cups_stop ends the scheduler. CUPS_SERVER and CUPS_SERVERROOT
# are exported, so every tool started afterwards, Wine's print spooler included, talks to it alone.
# Nothing here reads a tool's messages, which follow the user's language: the scheduler is asked
# over IPP and only the answer's status counts. Needs ipptool (Debian: cups-ipp-utils).
. "$(dirname "${BASH_SOURCE[0]}")/lib/wait.sh"

# How long a scheduler may take to answer after its start (about 0.4 s on an idle machine).
CUPS_START_SECONDS=${CUPS_START_SECONDS:-60}

cups_start() {
  CUPS_DIR=$1
  mkdir -p "$CUPS_DIR"/{bin/backend,spool,cache,state,log,tmp,out} || return 1
  # The filters run as an unprivileged user and keep their temporary files here.
  chmod 1777 "$CUPS_DIR/tmp"
  local entry
  for entry in /usr/lib/cups/*; do
    [ "$(basename "$entry")" = backend ] || ln -sfn "$entry" "$CUPS_DIR/bin/$(basename "$entry")"
  done
  for entry in /usr/lib/cups/backend/*; do
    ln -sfn "$entry" "$CUPS_DIR/bin/backend/$(basename "$entry")"
  done
  # Only its owner may read or run it, so the scheduler runs it as root.
  cat >"$CUPS_DIR/bin/backend/capture" <<BACKEND
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Orbelin capture"'; exit 0; }
out='$CUPS_DIR/out'
printf '%s' "\$3" > "\$out/job-\$1.title"
if [ -n "\$6" ]; then cat "\$6"; else cat; fi > "\$out/job-\$1.part" || exit 1
mv "\$out/job-\$1.part" "\$out/job-\$1.pdf"
BACKEND
  chmod 700 "$CUPS_DIR/bin/backend/capture"
  cat >"$CUPS_DIR/cupsd.conf" <<CONF
Listen $CUPS_DIR/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$CUPS_DIR/cups-files.conf" <<CONF
ServerBin $CUPS_DIR/bin
DataDir /usr/share/cups
RequestRoot $CUPS_DIR/spool
TempDir $CUPS_DIR/tmp
CacheDir $CUPS_DIR/cache
StateDir $CUPS_DIR/state
ErrorLog $CUPS_DIR/log/error_log
AccessLog $CUPS_DIR/log/access_log
PageLog $CUPS_DIR/log/page_log
Printcap $CUPS_DIR/printcap
CONF
  export CUPS_SERVER="$CUPS_DIR/cups.sock" CUPS_SERVERROOT="$CUPS_DIR" HOME="$CUPS_DIR"
  unset PRINTER LPDEST
  local cupsd
  cupsd=$(PATH="$PATH:/usr/sbin:/sbin" command -v cupsd) || { echo "cupsd is missing (Debian: cups)" >&2; return 1; }
  "$cupsd" -f -c "$CUPS_DIR/cupsd.conf" -s "$CUPS_DIR/cups-files.conf" &
  CUPS_PID=$!
  if ! wait_until "$CUPS_START_SECONDS" _cups_up; then
    echo "cupsd did not answer within $CUPS_START_SECONDS s; see $CUPS_DIR/log/error_log" >&2
    cups_stop  # a scheduler that is not known to work is not left running
    return 1
  fi
  kill -0 "$CUPS_PID" 2>/dev/null || { echo "cupsd stopped; see $CUPS_DIR/log/error_log" >&2; return 1; }
}

# _cups_up: the scheduler answers, or has ended (the caller tells which).
_cups_up() {
  kill -0 "$CUPS_PID" 2>/dev/null || return 0
  _cups_answers
}

# _cups_answers: the scheduler at CUPS_SERVER answers an IPP request (CUPS-Get-Default: "no
# default" is an answer too); only ipptool's exit status is read.
_cups_answers() {
  ipptool -q -T 5 "$(_cups_uri)" /dev/stdin 2>/dev/null <<'REQUEST'
{
  OPERATION CUPS-Get-Default
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  STATUS successful-ok
  STATUS client-error-not-found
}
REQUEST
}

# _cups_uri: the scheduler's local socket as an IPP address, its host part percent-encoded.
_cups_uri() {
  printf 'ipp://%s/\n' "$(printf '%s' "$CUPS_SERVER" | od -An -tx1 -v | tr -d ' \n' | sed 's/../%&/g')"
}

cups_stop() {
  [ -n "${CUPS_PID:-}" ] || return 0
  kill "$CUPS_PID" 2>/dev/null
  wait "$CUPS_PID" 2>/dev/null
  CUPS_PID=
}

# cups_add_capture NAME PPD [default]
cups_add_capture() {
  lpadmin -p "$1" -E -v capture:/ -P "$2" || return 1
  [ "${3:-}" != default ] || lpadmin -d "$1"
}

# cups_job_count: how many jobs the capture backend holds.
cups_job_count() {
  ls "$CUPS_DIR/out" | grep -c '^job-[0-9]*\.pdf$'
}

# cups_wait_jobs COUNT: waits until the capture backend holds COUNT jobs (at most 60 s).
cups_wait_jobs() {
  wait_until 60 _cups_holds "$1"
}
_cups_holds() { [ "$(cups_job_count)" -ge "$1" ]; }
