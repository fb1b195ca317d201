#!/bin/sh
# Kills runs at random moments of their commit, 200 by default, a quarter in
# each way the commit keeps earlier texts, and some of the runs putting them
# back; each followed by a run and checked (the test is
# tests/model/commit/kill_anywhere_test.cpp, which the suite runs with 60
# kills). Give the test program of a build, as root (a plain user's run
# leaves out the two ways a colleague's run meets, and says so):
#   bench/kill_stress.sh build/test/tests/quorvantel_tests
# QUORVANTEL_KILL_ROUNDS sets another number of kills; QUORVANTEL_KILL_SEED
# repeats the kills of a failed run, whose seed its failure names.
set -eu
tests=${1:?the quorvantel_tests program}
QUORVANTEL_KILL_ROUNDS=${QUORVANTEL_KILL_ROUNDS:-200} exec "$tests" \
  --gtest_filter='KillAnywhereTest.*RunKilledAtRandomInItsCommitLeavesOneWholeSet'
