#!/usr/bin/env bash
# Checks the include directions, then sets up, builds and runs every test
# twice: in a normal build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs no display and no
# running services: the end-to-end tests start their own X servers, and this
# script starts a private print server.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# Every target sees the source root, so the build cannot refuse an include
# that points the wrong way (a back end into a manager's internals, the
# program past the API): this check does, before anything is built.
python3 scripts/check_include_directions.py

scripts/setup.sh build
scripts/setup.sh build-asan -DKORVANEL_SANITIZE=ON

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The private print server for the CUPS tests; stopped however the run ends.
# Without one, those tests skip and say why.
if cupsd_env=$(scripts/cupsd.sh start); then
  eval "$cupsd_env"
  trap 'scripts/cupsd.sh stop "${KORVANEL_CUPSD_DIR:-}"' EXIT
else
  echo "No private print server: the tests that need one are skipped." >&2
fi

jobs=$(( $(nproc) > 1 ? $(nproc) : 2 ))
status=0
echo "== Tests, normal build"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 || status=1
echo "== Tests, sanitized build"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 || status=1
exit $status
