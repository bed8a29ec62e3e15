#!/usr/bin/env bash
# LoadTextFile speed on a 100 MB text, and against a plain read of it.
set -euo pipefail
"$BENCH_BUILD/bench/load_bench" "$BENCH_WORK"
