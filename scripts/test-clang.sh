#!/usr/bin/env bash
# Builds everything with clang 14 (Debug, AddressSanitizer and UndefinedBehaviorSanitizer, the
# clang preset, build/clang) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"
ctest --preset clang -j "$jobs"
