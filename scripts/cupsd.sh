#!/usr/bin/env bash
# A private CUPS server for the tests, with its own configuration, spool and
# socket in a temporary folder. No network listener, no browsing.
#
#   eval "$(scripts/cupsd.sh start)"   starts it, adds the default queue
#                                       "korvanel-test" and prints the
#                                       environment lines the tests need
#   scripts/cupsd.sh stop [DIR]         stops it (DIR defaults to
#                                       $KORVANEL_CUPSD_DIR) and removes DIR
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
support="$here/tests/support/cups"
queue=korvanel-test

fail() {
  echo "cupsd.sh: $*" >&2
  exit 1
}

# Polls until the server answers, for at most ten seconds.
wait_for_server() {
  local deadline=$((SECONDS + 10))
  until LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running"; do
    ((SECONDS < deadline)) || return 1
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
}

start() {
  command -v cupsd >/dev/null || PATH="$PATH:/usr/sbin"
  command -v cupsd >/dev/null || fail "cupsd is not installed"
  command -v lpadmin >/dev/null || fail "lpadmin is not installed"

  local dir
  dir=$(mktemp -d "${TMPDIR:-/tmp}/korvanel-cupsd.XXXXXX")
  # Filters and backends run as the lp user: they must reach the spool.
  chmod 0755 "$dir"
  mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out}
  chmod 0777 "$dir/out"

  sed "1a Listen $dir/cups.sock" "$support/cupsd.conf" >"$dir/etc/cupsd.conf"
  {
    echo "ServerRoot $dir/etc"
    echo "RequestRoot $dir/spool"
    echo "TempDir $dir/spool/tmp"
    echo "CacheDir $dir/cache"
    echo "StateDir $dir/state"
    echo "ErrorLog $dir/log/error_log"
    echo "AccessLog $dir/log/access_log"
    echo "PageLog $dir/log/page_log"
    echo "FileDevice Yes"
    echo "Sandboxing Relaxed"
    if [ "$(id -u)" -ne 0 ]; then
      echo "User $(id -un)"
      echo "Group $(id -gn)"
    fi
  } >"$dir/etc/cups-files.conf"

  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
    </dev/null >>"$dir/log/cupsd.out" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/cupsd.launch.pid"

  export CUPS_SERVER="$dir/cups.sock"
  export CUPS_SERVERROOT="$dir/etc"
  if ! wait_for_server "$pid"; then
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop "$dir"
    fail "the private cupsd did not answer"
  fi

  # lpadmin warns that PPD files are deprecated: keep that out of the output.
  if ! lpadmin -p "$queue" -E -v "file:$dir/out/$queue.pdf" -P "$support/korvanel-test.ppd" \
    >>"$dir/log/lpadmin.out" 2>&1 || ! lpadmin -d "$queue" >>"$dir/log/lpadmin.out" 2>&1; then
    cat "$dir/log/lpadmin.out" >&2
    stop "$dir"
    fail "cannot add the default queue $queue"
  fi

  echo "export CUPS_SERVER='$dir/cups.sock'"
  echo "export CUPS_SERVERROOT='$dir/etc'"
  echo "export KORVANEL_CUPSD_DIR='$dir'"
  echo "export KORVANEL_CUPS_QUEUE='$queue'"
  echo "export KORVANEL_CUPS_PPD='$support/korvanel-test.ppd'"
}

stop() {
  local dir=${1:-${KORVANEL_CUPSD_DIR:-}}
  [ -n "$dir" ] && [ -d "$dir" ] || return 0
  local pid
  pid=$(cat "$dir/cupsd.launch.pid" 2>/dev/null || true)
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
start) start ;;
stop) stop "${2:-}" ;;
*) fail "usage: cupsd.sh start|stop [DIR]" ;;
esac
