#!/usr/bin/env bash
# The instructions of PROCESS on every real board with one build, counted by callgrind over the whole process
# (start, the window's form, the read, the outputs, their commit and the exit), and the change between two
# such runs: the proof that a change cost no speed.
#   bench/realfiles_callgrind.sh run BUILD OUT [MAKER:MODEL]
#   bench/realfiles_callgrind.sh compare BEFORE AFTER
# run: BUILD is a Release build without sanitizers of any checkout, as for bench/realfiles_outputs.sh, which
# runs each board the same way: alone in the fixed folder /tmp/quorvantel-realfiles/board (REALFILES_FOLDER),
# one fresh process each, here under valgrind --tool=callgrind, for one machine (the rows of the Options
# page's two lists, by default the tests' Essemtec *.PIK, 2:1). OUT/instructions.tsv gets one line per board
# (name, instructions), OUT/run.txt the commit and build.
# compare: each board's change and the total's, in per cent of BEFORE, and the largest rise and fall; a
# board above +3% or a total above +1% is flagged, and then it exits with 1.
#   bench/realfiles_callgrind.sh run ../before/build/release /tmp/callgrind-before
#   bench/realfiles_callgrind.sh run build/release /tmp/callgrind-after
#   bench/realfiles_callgrind.sh compare /tmp/callgrind-before /tmp/callgrind-after
# A board takes from a second to a few minutes under callgrind; the whole set, some minutes per build.
set -euo pipefail
# shellcheck source=realfiles/common.sh
source "$(dirname "$0")/realfiles/common.sh"

run() {
  [ $# -eq 2 ] || [ $# -eq 3 ] || realfiles_die "usage: $0 run BUILD OUT [MAKER:MODEL]"
  local build=$1 out=$2 machine=${3:-2:1}
  command -v valgrind > /dev/null || realfiles_die "valgrind is not installed"
  [ ! -e "$out" ] || realfiles_die "$out is there already: give a new folder"
  realfiles_machine "$machine"
  realfiles_scratch
  realfiles_driver "$build"
  mkdir -p "$out"
  printf 'commit\t%s\nbuild\t%s\nfolder\t%s\nmachine\t%s\n' "$commit" "$(cd "$build" && pwd)" \
    "$realfiles_folder" "$machine" > "$out/run.txt"
  local name path count
  while IFS=$'\t' read -r name path; do
    realfiles_place "$path"
    realfiles_env valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
      "$driver" "$board" "$maker" "$model" > /dev/null 2> "$scratch/valgrind.log" ||
      realfiles_die "$name: $(tail -5 "$scratch/valgrind.log")"
    count=$(sed -n 's/^summary: //p;s/^totals: //p' "$scratch/callgrind.out" | head -n 1)
    [[ $count =~ ^[0-9]+$ ]] || realfiles_die "$name: callgrind counted no instructions"
    printf '%s\t%s\n' "$name" "$count" | tee -a "$out/instructions.tsv"
  done < <(realfiles_boards)
}

compare() {
  [ $# -eq 2 ] || realfiles_die "usage: $0 compare BEFORE AFTER"
  echo "before: $(sed -n 's/^commit\t//p' "$1/run.txt"); after: $(sed -n 's/^commit\t//p' "$2/run.txt")"
  # Boards only one side counted are named, never taken into the total.
  awk -F'\t' '
    NR == FNR { before[$1] = $2; next }
    !($1 in before) { print "only after: " $1; odd = 1; next }
    {
      seen[$1] = 1; b = before[$1]; a = $2; total_b += b; total_a += a
      pct = (a - b) * 100 / b
      flag = pct > 3 ? "  <- above +3%" : ""
      if (flag != "") flagged = 1
      printf "%-64s %15.0f %15.0f %+8.3f%%%s\n", $1, b, a, pct, flag
      if (n == 0 || pct > max) { max = pct; max_name = $1 }
      if (n == 0 || pct < min) { min = pct; min_name = $1 }
      n++
    }
    END {
      for (name in before) if (!(name in seen)) { print "only before: " name; odd = 1 }
      if (n == 0) { print "no board counted on both sides"; exit 1 }
      pct = (total_a - total_b) * 100 / total_b
      flag = pct > 1 ? "  <- above +1%" : ""
      if (flag != "") flagged = 1
      printf "%-64s %15.0f %15.0f %+8.3f%%%s\n", "total (" n " boards)", total_b, total_a, pct, flag
      printf "largest rise: %+.3f%% (%s); largest fall: %+.3f%% (%s)\n", max, max_name, min, min_name
      exit (flagged || odd) ? 1 : 0
    }' "$1/instructions.tsv" "$2/instructions.tsv"
}

case ${1:-} in
  run) shift; run "$@" ;;
  compare) shift; compare "$@" ;;
  *) realfiles_die "usage: $0 run BUILD OUT [MAKER:MODEL] | compare BEFORE AFTER" ;;
esac
