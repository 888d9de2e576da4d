#!/usr/bin/env bash
# Runs one stage of a longer job and records what it cost, for the summary CI prints at its end:
#   scripts/stage.sh NAME COMMAND [ARGS...]
# With $FM_STAGE_LOG set, appends "NAME wall cpu largest machine" to that file: wall and CPU
# seconds (user + system of every process the stage waited for), the largest single process's peak
# resident memory (a compile job, a link, a test) and the machine's peak memory in use above what
# was in use when the stage began, sampled every half second, and likewise the peak disk space in
# use above the start on the checkout's file system. Without it, just runs the command.
# Exits with the command's status.
#   scripts/stage.sh --summary    prints the log as a table
set -uo pipefail
log=${FM_STAGE_LOG:-}

if [ "${1:-}" = "--summary" ]; then
  [ -n "$log" ] && [ -f "$log" ] || exit 0
  printf '%-18s %10s %10s %14s %14s %12s\n' stage wall cpu "largest job" "machine peak" "disk peak"
  awk '{ printf "%-18s %9.0fs %9.0fs %11.0f MB %11.0f MB %9.1f GB\n", $1, $2, $3, $4 / 1024, $5 / 1024, $6 / 1048576 }' "$log"
  exit 0
fi

name=${1:?usage: scripts/stage.sh NAME COMMAND [ARGS...]}
shift
[ -n "$log" ] || exec "$@"
mkdir -p "$(dirname "$log")"

in_use_kb() { awk '/^MemTotal:/ {t = $2} /^MemAvailable:/ {a = $2} END {print t - a}' /proc/meminfo; }
disk_kb() { df -Pk . | awk 'NR == 2 {print $3}'; }
base=$(in_use_kb)
disk_base=$(disk_kb)
peak_file=$(mktemp)
disk_file=$(mktemp)
echo 0 >"$peak_file"
echo 0 >"$disk_file"
(
  peak=0
  disk_peak=0
  while :; do
    now=$(( $(in_use_kb) - base ))
    if [ "$now" -gt "$peak" ]; then peak=$now; echo "$peak" >"$peak_file"; fi
    disk=$(( $(disk_kb) - disk_base ))
    if [ "$disk" -gt "$disk_peak" ]; then disk_peak=$disk; echo "$disk_peak" >"$disk_file"; fi
    sleep 0.5
  done
) &
sampler=$!

times_file=$(mktemp)
start=$(date +%s.%N)
/usr/bin/time -o "$times_file" -f '%U %S %M' "$@"
status=$?
end=$(date +%s.%N)
kill "$sampler" 2>/dev/null
wait "$sampler" 2>/dev/null

read -r user sys largest < <(tail -n 1 "$times_file")
awk -v n="$name" -v s="$start" -v e="$end" -v u="${user:-0}" -v y="${sys:-0}" -v l="${largest:-0}" -v p="$(cat "$peak_file")" \
  -v d="$(cat "$disk_file")" 'BEGIN { printf "%s %.1f %.1f %d %d %d\n", n, e - s, u + y, l, p, d }' >>"$log"
rm -f "$times_file" "$peak_file" "$disk_file"
exit $status
