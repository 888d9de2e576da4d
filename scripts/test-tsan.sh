#!/usr/bin/env bash
# Builds only the test executables whose tests start threads (FM_THREADED_TESTS in CMakeLists.txt)
# with ThreadSanitizer (the tsan preset, build/tsan) and runs their tests; any report fails.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
