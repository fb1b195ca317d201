#!/bin/sh
# Kills runs at random moments of their commit, 200 by default, a quarter in
# each way the commit keeps earlier texts, and some of the runs putting them
# back, some after a change of a file's metadata; each followed by a run and
# checked. Then 200 more, each followed by a colleague's complete run of the
# same board and a run of the first user, which must leave the colleague's
# set whole; 200 beside a colleague's killed run left unsettled; and 200
# rounds of two users killed in turn. Last, two users killed in turn at
# every pair of the numbered kill points (the suite takes a part of them).
# The tests are in tests/model/commit/kill_anywhere_test.cpp and
# kills_in_turn_test.cpp, which the suite runs with 60 kills each. Give the
# test program of a build, as root (a plain user's run leaves out the ways
# two users meet, and says so):
#   bench/kill_stress.sh build/test/tests/quorvantel_tests
# QUORVANTEL_KILL_ROUNDS sets another number of kills; QUORVANTEL_KILL_SEED
# repeats the kills of a failed run, whose seed its failure names.
set -eu
tests=${1:?the quorvantel_tests program}
QUORVANTEL_KILL_ROUNDS=${QUORVANTEL_KILL_ROUNDS:-200} "$tests" --gtest_filter='KillAnywhereTest.*Random*:KillAnywhereTest.*Unsettled*:KillAnywhereTest.TwoUsers*'
QUORVANTEL_KILLS_IN_TURN=all exec "$tests" --gtest_filter='KillsInTurnTest.*'
