#!/usr/bin/env bash
# Builds everything (Debug, sanitizers on) and runs every test. FM_PRESET picks another preset
# (CI uses "ci": the same build with warnings as errors). JOBS sets the build's parallelism
# (default: scripts/jobs.sh, cores bounded by memory).
set -euo pipefail
cd "$(dirname "$0")"
preset="${FM_PRESET:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
scripts/stage.sh build cmake --build --preset "$preset" -j "${JOBS:-$(scripts/jobs.sh)}"
scripts/stage.sh tests ctest --preset "$preset" -j "$(nproc)"
