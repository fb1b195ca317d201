#!/usr/bin/env bash
# scripts/install-deps.sh among stand-ins for what it calls: the stand-ins
# decide who the user is, whether sudo lets it be root, which packages are
# installed and which locales there are, so every case runs the same for
# root and for a plain user, and nothing on the machine is changed. Each
# stand-in that would change the machine writes its command line to a
# log instead, and the script runs as a copy that reads a locale.gen of
# the test's own. The copy and the stand-ins find the test's folder
# through STAND_INS, never by its path written into their text, which the
# shell would split at a space.
# Usage: install_deps_test.sh SCRIPT
set -uo pipefail
# A space and a letter outside ASCII in the test's own folder, whatever
# TMPDIR holds: the copy and the stand-ins meet such a path on every run.
work=$(mktemp -d --tmpdir "install deps é.XXXXXX")
trap 'rm -rf "$work"' EXIT
export STAND_INS=$work
script=$work/install-deps.sh
sed 's#/etc/locale\.gen#"$STAND_INS/locale.gen"#g' "$1" >"$script" || exit 1
failures=0

# Writes the stand-in `name` with `body` into the folder on PATH.
stand_in() {
  printf '#!/bin/bash\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}

# One case: a user who is not root, sudo as `sudo` says (refuses, lets or
# absent), the package `missing` not installed ("" for none), locale-gen
# ending as `locale_gen` says (made or fails); the script must exit with
# `want_exit`, say `want_said` (a fixed string, "" for nothing), never say
# `never_said`, and run on the machine only what `want_run` lists.
check() {
  local what=$1 sudo=$2 missing=$3 locale_gen=$4 want_exit=$5 want_said=$6 never_said=$7 want_run=$8
  rm -rf "$work/bin" "$work/ran" "$work/made"
  mkdir "$work/bin"
  echo "# de_DE.UTF-8 UTF-8" >"$work/locale.gen"
  touch "$work/ran"
  ln -s "$(command -v grep)" "$work/bin/grep"
  stand_in id 'if [ "${1:-}" = -u ]; then echo 1001; else echo "uid=1001(plain)"; fi'
  stand_in dpkg-query '[ "${!#}" = "'"$missing"'" ] && exit 1; printf "install ok installed"'
  stand_in locale 'printf "C\nC.utf8\nPOSIX\n"; [ -e "$STAND_INS/made" ] && echo de_DE.utf8; exit 0'
  for tool in apt-get sed tee env; do stand_in "$tool" 'echo "'"$tool"' $*" >>"$STAND_INS/ran"'; done
  if [ "$locale_gen" = made ]; then
    stand_in locale-gen 'echo "locale-gen" >>"$STAND_INS/ran"; : >"$STAND_INS/made"'
  else
    stand_in locale-gen 'echo "locale-gen" >>"$STAND_INS/ran"; exit 1'
  fi
  case $sudo in
    refuses) stand_in sudo 'echo "sudo: a password is required" >&2; exit 1' ;;
    lets) stand_in sudo '[ "$1" = -n ] && shift; "$@"' ;;
  esac
  local said status
  said=$(cd "$work" && PATH="$work/bin" /bin/bash "$script" 2>&1)
  status=$?
  local ran
  ran=$(cut -d' ' -f1 "$work/ran" | tr '\n' ' ')
  local problems=""
  [ "$status" -eq "$want_exit" ] || problems+="exit status $status, not $want_exit; "
  if [ -n "$want_said" ] && [[ "$said" != *"$want_said"* ]]; then problems+="it never says \"$want_said\"; "; fi
  if [ -n "$never_said" ] && [[ "$said" == *"$never_said"* ]]; then problems+="it says \"$never_said\"; "; fi
  [ "$ran" = "$want_run" ] || problems+="it ran \"$ran\", not \"$want_run\"; "
  if [ -n "$problems" ]; then
    echo "FAILED: $what: $problems"
    echo "  what it said: $said"
    failures=$((failures + 1))
  else
    echo "passed: $what"
  fi
}

skips="No de_DE.UTF-8 locale, and none could be made as this user: the tests that need it skip, and say so."
#     what                                                          sudo    missing locale-gen exit said never-said ran
check "every package, no locale, sudo refuses: goes on, the locale's tests skip" \
      refuses "" made 0 "$skips" "" ""
check "every package, no locale, no sudo: goes on, the locale's tests skip" \
      absent "" made 0 "$skips" "" ""
check "every package, no locale, sudo lets but the locale cannot be made: goes on, the locale's tests skip" \
      lets "" fails 0 "$skips" "" "sed tee locale-gen "
check "every package, no locale, sudo lets: the locale is made, nothing skips" \
      lets "" made 0 "" "$skips" "sed tee locale-gen "
check "a package missing, sudo refuses: stops, naming it, having installed nothing" \
      refuses acl made 1 "Missing packages: acl" "Installing" ""
check "a package missing, sudo lets: installs it through sudo" \
      lets acl made 0 "Installing: acl" "Missing packages" "apt-get env sed tee locale-gen "
[ "$failures" -eq 0 ]
