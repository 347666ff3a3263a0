#!/usr/bin/env bash
# A private print spooler for trying the program on a machine without a printer:
#   demo-spooler.sh start DIR   starts cupsd in DIR with a default queue that keeps every job
#                               as DIR/out/job-N.pdf (title in job-N.title); prints the socket
#   demo-spooler.sh stop DIR    stops it
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

command=${1:?start or stop}
dir=${2:?directory}

if [ "$command" = stop ]; then
  [ -f "$dir/cupsd.pid" ] && kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
  exit 0
fi

mkdir -p "$dir"/{bin/backend,spool,cache,state,log,tmp,out}
dir=$(cd "$dir" && pwd)
for entry in /usr/lib/cups/*; do
  [ "$(basename "$entry")" = backend ] || ln -sfn "$entry" "$dir/bin/$(basename "$entry")"
done
for entry in /usr/lib/cups/backend/*; do
  ln -sfn "$entry" "$dir/bin/backend/$(basename "$entry")"
done
# Only its owner may run it, so a scheduler started as root runs it as root.
cat > "$dir/bin/backend/capture" <<BACKEND
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Orbelin capture"'; exit 0; }
printf '%s' "\$3" > "$dir/out/job-\$1.title"
if [ -n "\$6" ]; then cat "\$6"; else cat; fi > "$dir/out/job-\$1.part" || exit 1
mv "$dir/out/job-\$1.part" "$dir/out/job-\$1.pdf"
BACKEND
chmod 700 "$dir/bin/backend/capture"

cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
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
cat > "$dir/cups-files.conf" <<CONF
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
CONF

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"
export CUPS_SERVER="$dir/cups.sock"
for _ in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q "is running" && break
  sleep 0.1
done
ppd=$(cd "$(dirname "$0")/.." && pwd)/tests/printing/capture.ppd
lpadmin -p demo -E -v capture:/ -P "$ppd" 2>/dev/null
lpadmin -d demo
echo "$CUPS_SERVER"
