#!/usr/bin/env bash
# Every file PROCESS writes for every real board, byte for byte, with one build, and the files that differ
# between two such runs: the proof that a change meant to keep the outputs as they were did.
#   bench/realfiles_outputs.sh run BUILD OUT [MAKER:MODEL...]
#   bench/realfiles_outputs.sh compare BEFORE AFTER
# run: BUILD is a Release build without sanitizers of any checkout (its core is brought up to date first);
# the driver (bench/realfiles/) is built against it in /tmp. Each real file of ../shared/testdata (the CSV
# exports and notes beside the boards left out) is copied alone into one fixed folder,
# /tmp/quorvantel-realfiles/board (REALFILES_FOLDER), and processed there in a process of its own, as the
# window does it (bench/realfiles/realfiles_process.cpp), for each machine given as the rows of the Options
# page's two lists; by default the tests' Essemtec *.PIK (2:1), the binary Juki KE2010 *.E41 (5:8), the
# Juki FX-3 XML *.x01 (15:10) and the Tescon 501 (15:15), whose fixed names land in the board's folder.
# Whatever is in the folder afterwards, the board aside (outputs, the readers' side files, a temporary left
# behind), goes to OUT/<maker>-<model>/<board>/, the log (without its timing line) to
# OUT/<maker>-<model>/<board>.log, anything left in the commit's state folder to OUT/<maker>-<model>/state/,
# and OUT/run.txt says which commit and build made them.
# compare: lists every file that differs or that only one side has, with the first lines that differ, and
# how many files were compared; it exits with 1 when any differ.
#   bench/realfiles_outputs.sh run ../before/build/release /tmp/outputs-before
#   bench/realfiles_outputs.sh run build/release /tmp/outputs-after
#   bench/realfiles_outputs.sh compare /tmp/outputs-before /tmp/outputs-after
set -euo pipefail
# shellcheck source=realfiles/common.sh
source "$(dirname "$0")/realfiles/common.sh"

run() {
  [ $# -ge 2 ] || realfiles_die "usage: $0 run BUILD OUT [MAKER:MODEL...]"
  local build=$1 out=$2
  shift 2
  [ $# -gt 0 ] || set -- 2:1 5:8 15:10 15:15
  [ ! -e "$out" ] || realfiles_die "$out is there already: give a new folder"
  realfiles_scratch
  realfiles_driver "$build"
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  printf 'commit\t%s\nbuild\t%s\nfolder\t%s\nmachines\t%s\n' "$commit" "$(cd "$build" && pwd)" \
    "$realfiles_folder" "$*" > "$out/run.txt"
  local machine name path last files=0
  for machine in "$@"; do
    realfiles_machine "$machine"
    local kept="$out/$maker-$model"
    mkdir -p "$kept"
    while IFS=$'\t' read -r name path; do
      realfiles_place "$path"
      realfiles_env "$driver" "$board" "$maker" "$model" > "$kept/$name.log" 2>&1 ||
        echo "the driver failed: $?" >> "$kept/$name.log"
      cmp -s "$path" "$board" || echo "the board changed" >> "$kept/$name.log"
      rm -f "$board"
      mkdir -p "$kept/$name"
      find "$realfiles_folder" -mindepth 1 -maxdepth 1 -exec mv -t "$kept/$name" {} +
      if [ -n "$(ls -A "$scratch/state")" ]; then
        mkdir -p "$kept/state/$name"
        mv -t "$kept/state/$name" "$scratch/state"/*
      fi
      files=$((files + 1)) last=$name
    done < <(realfiles_boards)
    echo "$machine: $(sed -n 's/^machine: //p' "$kept/$last.log")"
  done
  echo "$files runs of $commit; $(find "$out" -type f ! -name '*.log' ! -name run.txt | wc -l) files kept in $out"
}

compare() {
  [ $# -eq 2 ] || realfiles_die "usage: $0 compare BEFORE AFTER"
  local a=$1 b=$2 rel differ=0 total=0
  while IFS= read -r rel; do
    total=$((total + 1))
    if [ ! -e "$a/$rel" ] || [ ! -e "$b/$rel" ]; then
      differ=$((differ + 1))
      if [ -e "$a/$rel" ]; then echo "== only before: $rel"; else echo "== only after: $rel"; fi
    elif ! cmp -s "$a/$rel" "$b/$rel"; then
      differ=$((differ + 1))
      echo "== differs: $rel"
      if grep -qI . "$a/$rel" && grep -qI . "$b/$rel"; then
        diff "$a/$rel" "$b/$rel" | head -8 || true
      else
        cmp -l "$a/$rel" "$b/$rel" 2>&1 | head -8 || true
      fi
    fi
  done < <({ (cd "$a" && find . -type f ! -path ./run.txt); (cd "$b" && find . -type f ! -path ./run.txt); } |
    LC_ALL=C sort -u)
  echo "before: $(sed -n 's/^commit\t//p' "$a/run.txt"); after: $(sed -n 's/^commit\t//p' "$b/run.txt")"
  echo "$differ of $total files differ (outputs and logs of every board and machine)"
  [ "$differ" -eq 0 ]
}

case ${1:-} in
  run) shift; run "$@" ;;
  compare) shift; compare "$@" ;;
  *) realfiles_die "usage: $0 run BUILD OUT [MAKER:MODEL...] | compare BEFORE AFTER" ;;
esac
