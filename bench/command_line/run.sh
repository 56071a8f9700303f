#!/bin/bash
# The command line's benchmark, reporting and never judging:
#  - rows per second of `tarquen --batch` (a table, and JSON Lines) against batch_floor, which
#    only reads the rows, checks and computes them and writes the results; runs interleaved,
#    medians of wall-clock time;
#  - peak resident memory of a batch of 1,000 rows and of 1,000,000 rows;
#  - one `tarquen --tsv` call against a bare Qt Core program (hyperfine, interleaved).
# Usage: bench/command_line/run.sh [runs]      (default 5)
# Environment: BUILD_DIR, a tree configured with -DTARQUEN_BENCH=ON (default: <repo>/build-bench)
set -euo pipefail

runs=${1:-5}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [runs]" >&2; exit 2; }
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$repo/build-bench}
tarquen=$build/window/tarquen
floor=$build/bench/command_line/batch_floor
core=$build/bench/command_line/core_minimal
for program in "$tarquen" "$floor" "$core"; do
  [[ -x $program ]] || { echo "missing $program: build with -DTARQUEN_BENCH=ON" >&2; exit 2; }
done
for tool in hyperfine /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The script's own numbers with a point; the tables are Hungarian (';', decimal commas), and
# tarquen is told so, as the floor assumes it.
export LC_ALL=C.UTF-8

# A table of n rows: the six fields, varied so no two neighbours are alike.
table() {
  awk -v n="$1" 'BEGIN { print "yield;area;gas;electric;oil;coal"
    for (i = 0; i < n; i++) printf "%d;%d,%d;%d;%d;%d;%d\n", 300 + i % 1100, 1 + i % 900, i % 10,
      50 + i % 60, 60 + i % 41, 40 + i % 55, 30 + i % 65 }' >"$work/t$1.csv"
}
table 1000
table 1000000
rows=1000000

# seconds <command...>: the wall-clock seconds of one run, output discarded.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "Machine: $(lscpu | sed -n 's/^Model name:[[:space:]]*//p' | head -n1), $(nproc) cores; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Rows: $rows; runs: $runs of each, interleaved"
for ((i = 1; i <= runs; i++)); do
  seconds "$floor" <"$work/t$rows.csv" >>"$work/floor"
  seconds "$tarquen" --decimal-separator=, --batch "$work/t$rows.csv" >>"$work/table"
  seconds "$tarquen" --decimal-separator=, --batch "$work/t$rows.csv" --json >>"$work/json"
done
floor_s=$(median <"$work/floor")
printf '%-28s %10s %14s %8s\n' what seconds rows/s "floor/x"
for name in floor table json; do
  s=$(median <"$work/$name")
  printf '%-28s %10.3f %14.0f %8.2f\n' "$name" "$s" "$(echo "$rows / $s" | bc -l)" "$(echo "$s / $floor_s" | bc -l)"
done

echo
echo "Peak resident memory (/usr/bin/time -f %M, KiB):"
for n in 1000 1000000; do
  for json in "" --json; do
    kib=$(/usr/bin/time -f %M "$tarquen" --decimal-separator=, --batch "$work/t$n.csv" $json \
      2>&1 >/dev/null)
    printf '  %8d rows %-7s %8s KiB\n' "$n" "${json:-table}" "$kib"
  done
done

echo
echo "One call: tarquen --tsv against a bare Qt Core program (hyperfine):"
env -u DISPLAY -u WAYLAND_DISPLAY hyperfine -N --warmup 10 --runs $((runs * 40)) \
  "$tarquen --tsv" "$core" 2>&1 | grep -v '^ *$'
