#!/usr/bin/env bash
# Configures, builds and tests one preset (CMakePresets.json), e.g.
#   scripts/test-preset.sh clang   every test built with clang 14 (ASan+UBSan), build/clang
#   scripts/test-preset.sh tsan    only the threaded tests (FM_THREADED_TESTS) under ThreadSanitizer
# JOBS sets the build's parallelism (default: scripts/jobs.sh, cores bounded by memory).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/test-preset.sh PRESET}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${JOBS:-$(scripts/jobs.sh)}"
ctest --preset "$preset" -j "$(nproc)"
