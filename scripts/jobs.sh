#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, but no more than the
# available memory allows. Some translation units need over 2 GB each under the sanitizers, and a
# machine with 8 cores and 24 GB ran out of memory at one job per core.
#   FM_JOB_MEMORY_MB  memory to allow per job (default 3200)
set -euo pipefail
cores=$(nproc)
per_job=${FM_JOB_MEMORY_MB:-3200}
available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( available_kb / 1024 / per_job ))
jobs=$(( by_memory < cores ? by_memory : cores ))
echo $(( jobs < 1 ? 1 : jobs ))
