#!/usr/bin/env bash
# Checks the include directions, then sets up, builds and runs every test
# twice: in a normal build and in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. Needs no display and no
# running services: the end-to-end tests start their own X servers, and this
# script starts a private print server. Every test must run here: one that
# cannot (a tool or the print server missing) fails the run and says why.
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

# A test run by hand may skip what it cannot do; here it fails instead.
export KORVANEL_TESTS_MUST_RUN=1
status=0

# The private print server for the CUPS tests; stopped however the run ends.
# Without one, those tests fail and say why, and so does the run.
if cupsd_env=$(scripts/cupsd.sh start); then
  eval "$cupsd_env"
  trap 'scripts/cupsd.sh stop "${KORVANEL_CUPSD_DIR:-}"' EXIT
else
  echo "No private print server: the tests that need one fail." >&2
  status=1
fi

# Runs one tree's tests; a test that ctest reports as skipped (a skip path
# that does not know of KORVANEL_TESTS_MUST_RUN) fails the run too.
run_tests() {
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout "$2" | tee "$log" || status=1
  if grep -q "(Skipped)" "$log"; then
    echo "These tests did not run, and every test must run here:" >&2
    grep "(Skipped)" "$log" >&2
    status=1
  fi
  rm -f "$log"
}

jobs=$(( $(nproc) > 1 ? $(nproc) : 2 ))
echo "== Tests, normal build"
run_tests build 300
echo "== Tests, sanitized build"
run_tests build-asan 600
exit $status
