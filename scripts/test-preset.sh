#!/usr/bin/env bash
# Configures, builds and tests one preset (CMakePresets.json), e.g.
#   scripts/test-preset.sh clang   every test built with clang 14 (ASan+UBSan), build/clang
#   scripts/test-preset.sh tsan    only the threaded tests (FM_THREADED_TESTS) under ThreadSanitizer
# JOBS sets the parallelism (default: cores).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?usage: scripts/test-preset.sh PRESET}
jobs=${JOBS:-$(nproc)}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
