#!/usr/bin/env bash
# Sets up and builds Korvanel, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/korvanel
