#!/usr/bin/env python3
"""scripts/test-summary.py on ctest logs kept in tests/data/test-summary.

Each log was written by a real ctest run of a tiny project, its paths and
times made plain; the summary of each is compared line by line.

Usage: test_summary_test.py SCRIPT DATA_FOLDER
"""

import os
import subprocess
import sys
import unittest

SCRIPT, DATA = sys.argv[1], sys.argv[2]

# A test ctest could not start (its program never built, a file it requires
# missing) is logged as passed with no command, as a DISABLED_ test is; the
# summary used to list it as disabled and say "0 failed" of a run ctest
# failed.
NOT_RUN = """
==== Test summary ====
4 tests: 2 ran, 1 passed, 3 failed (2 could not run); 0 skipped; 1 disabled.
Tests that need root or a second user: 0 ran as root (0 passed), 0 skipped.
Failed (3):
  Board.Writes
  Heap.Faults (not run: its program is missing: /home/lead/quorvantel/build/test/never_built)
  Board.NeedsItsFile (not run: a file it requires is missing: /home/lead/quorvantel/build/test/board.kicad_pcb)
Disabled, run only by hand (1):
  Board.DISABLED_ByHand
"""


class TestSummaryTest(unittest.TestCase):
    def test_each_log_is_summed_up_as_ctest_ran_it(self):
        for log, summary in [("not-run.log", NOT_RUN)]:
            with self.subTest(log=log):
                said = subprocess.run([sys.executable, SCRIPT, os.path.join(DATA, log)],
                                      capture_output=True, text=True, check=False)
                self.assertEqual(said.returncode, 0, said.stderr)
                self.assertEqual(said.stdout.splitlines(), summary.splitlines())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
