#!/usr/bin/env bash
# Builds the game (release) and runs it; arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release -DFM_BUILD_TESTS=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target fennmoor
exec build/release/game/app/fennmoor "$@"
