#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, build/fuzz) and runs each for a bounded time from its
# seeds (fuzz/corpus/<name>/) and kept crashes (tests/fuzz/<name>/). Any crash, leak, time-out or
# memory blow-up fails the run, and its input is copied to tests/fuzz/<name>/, where the test
# fuzz_<name> replays it in every build: commit it with the fix.
#   FUZZ_SECONDS  time per target (default 25)    FUZZ_JOBS  targets side by side (default: cores)
#   scripts/fuzz.sh [name...]                     only these targets
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-25}
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(scripts/jobs.sh)}"

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for f in fuzz/*_fuzz.cpp; do n=$(basename "$f"); names+=("${n%_fuzz.cpp}"); done
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  local inputs=("fuzz/corpus/$name")
  [ -d "tests/fuzz/$name" ] && inputs+=("tests/fuzz/$name")
  # New inputs go into the scratch corpus (the first folder); the committed seeds stay as they are.
  if build/fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" "${inputs[@]}" >"$dir/log" 2>&1; then
    echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$') runs, no crash"
  else
    touch "$dir/failed"
  fi
}

running=0
for name in "${names[@]}"; do
  run "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

status=0
for name in "${names[@]}"; do
  dir=$work/$name
  [ -e "$dir/failed" ] || continue
  status=1
  echo "fuzz_$name FAILED:" >&2
  tail -n 60 "$dir/log" >&2
  mkdir -p "tests/fuzz/$name"
  for a in "$dir"/artifacts/*; do
    [ -e "$a" ] || continue
    cp "$a" "tests/fuzz/$name/"
    echo "kept as a regression case: tests/fuzz/$name/$(basename "$a")" >&2
  done
done
exit $status
