#!/bin/sh
# Instructions of a whole process running PROCESS on LNA915 once, into an
# empty folder and into a folder of 20,000 other empty files, under
# callgrind. Give the benchmark program of a build without sanitizers:
#   bench/large_folder_callgrind.sh build/release/bench/quorvantel_bench
set -eu
bench=${1:?the quorvantel_bench program}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" "$work/large"
(cd "$work/large" && seq -f 'other%05g.txt' 1 20000 | xargs touch)
count() {
  QUORVANTEL_BENCH_OUTPUT_FOLDER=$1 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
    "$bench" --benchmark_filter=BM_ProcessIntoFolder >/dev/null 2>&1
  sed -n 's/^summary: //p;s/^totals: //p' "$work/out" | head -n 1
}
empty=$(count "$work/empty")
large=$(count "$work/large")
echo "empty folder:        $empty instructions"
echo "20,000 other files:  $large instructions"
awk -v a="$empty" -v b="$large" 'BEGIN { printf "difference:          %+.2f%%\n", (b - a) * 100 / a }'
