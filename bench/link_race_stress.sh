#!/bin/sh
# Runs through another user's link whose text passes through a folder of
# that user's own and back up by "..", while that user renames the folder
# away and back as fast as it can: 200 of root's runs and 100 of a user's
# by default, each checked to have changed nothing outside the output
# folder it was given (the test is in tests/model/commit/foreign_link_test.cpp,
# which the suite runs with 20 and 10). Give the test program of a build,
# as root (the links are other users'):
#   bench/link_race_stress.sh build/test/tests/quorvantel_tests
# QUORVANTEL_LINK_RACE_ROUNDS sets another number of root's runs.
set -eu
tests=${1:?the quorvantel_tests program}
QUORVANTEL_LINK_RACE_ROUNDS=${QUORVANTEL_LINK_RACE_ROUNDS:-200} exec "$tests" \
  --gtest_filter='ForeignLinkTest.AFolderRenamedInALoopOnALinksWayNeverLeadsTheRunOut'
