#!/usr/bin/env python3
"""Sums up a ctest run from its log (build/test/Testing/Temporary/LastTest.log).

ctest's own last lines show neither why a test skipped nor whether the tests
that need root or a second user ran at all. This reads the output ctest keeps
of every test, passed ones too, and says: how many tests ran, passed and
failed (a test ctest could not start, its program or a file it requires
missing, among the failed, with its cause); how many of those that need
root or a second user ran (their output holds the line SKIP_UNLESS_ROOT
prints as root, tests/support/needs_root.h); and each skipped test with its
reason.

Usage: test-summary.py [LastTest.log]
Exits 0 when the log was read, whatever the tests did; 2 when it could not be.
"""

import re
import sys

RAN_AS_ROOT_MARK = "[ RAN AS ROOT ]"
# SKIP_UNLESS_ROOT's reason starts so.
NEEDS_ROOT = "needs root: "

TEST_START = re.compile(r"^\d+/\d+ Test: (?P<name>.+)$")
# After a test's output ctest writes "Test Passed." or "Test Failed.", or
# "Test Pass Reason:" or "Test Fail Reason:" and the reason on the next line;
# a skip is a pass whose reason is the skip expression found in the output
# (a test skipped by its exit code alone is logged as passed).
RESULT = re.compile(r"^Test (?P<result>Passed|Failed|Pass Reason:|Fail Reason:)")
SKIP_FOUND = re.compile(r"^Skip regular expression found in output")
# gtest's line before a skip's message, "file.cpp:12: Skipped".
GTEST_SKIPPED = re.compile(r":\d+: Skipped$")
GTEST_SKIP_END = re.compile(r"^\[  SKIPPED \] ")
# A test ctest could not start: this line comes just before the test's
# block, which then names no command and says "Test Passed." although
# ctest counts the test failed ("Not Run"). A DISABLED_ test names no
# command either, but has no such line.
CANNOT_START = re.compile(r"^Unable to find (?P<what>executable|required file): (?P<path>.*)$")
MISSING = {"executable": "its program is missing", "required file": "a file it requires is missing"}


class Test:
    def __init__(self, name):
        self.name = name
        self.output = []
        self.result = None  # "Passed", "Failed" or "Skipped"
        self.disabled = False
        self.cannot_start = None  # why ctest could not start it

    def failure_note(self):
        """What the list of failed tests adds to this one's name."""
        if self.cannot_start:
            return f" (not run: {self.cannot_start})"
        return f" ({self.result or 'no result'})" if self.result != "Failed" else ""

    def ran_as_root(self):
        return any(line.startswith(RAN_AS_ROOT_MARK) for line in self.output)

    def skip_reason(self):
        """The message of the test's skip, or what its output last said."""
        for at, line in enumerate(self.output):
            if GTEST_SKIPPED.search(line):
                said = []
                for rest in self.output[at + 1:]:
                    if not rest.strip() or GTEST_SKIP_END.match(rest):
                        break
                    said.append(rest.strip())
                return " ".join(said) or "(no reason given)"
        lines = [line.strip() for line in self.output if line.strip()]
        return lines[-1] if lines else "(no reason given)"


def read_tests(lines):
    """The tests of the log, in its order."""
    tests = []
    test = None
    in_output = False
    pass_reason = False  # the next line says why the test passed
    cannot_start = None  # why the test whose block comes next could not start
    for line in lines:
        line = line.rstrip("\n")
        started = TEST_START.match(line)
        if started:
            test = Test(started.group("name"))
            test.cannot_start, cannot_start = cannot_start, None
            tests.append(test)
            in_output = False
            continue
        missing = None if in_output else CANNOT_START.match(line)
        if missing:
            cannot_start = f"{MISSING[missing.group('what')]}: {missing.group('path')}"
            continue
        if test is None:
            continue
        if line == 'Command: ""':
            # ctest names no command for a test it does not run (a gtest
            # DISABLED_ test, or one it could not start), and logs it as
            # passed.
            test.disabled = not test.cannot_start
            continue
        if line == "Output:" and not test.output and test.result is None:
            in_output = True
            continue
        if in_output:
            if line == "<end of output>":
                in_output = False
            elif not (line.startswith("-----") and not test.output):
                test.output.append(line)
            continue
        if pass_reason:
            test.result = "Skipped" if SKIP_FOUND.match(line) else "Passed"
            pass_reason = False
            continue
        ended = RESULT.match(line)
        if ended and test.result is None:
            said = ended.group("result")
            if said == "Pass Reason:":
                pass_reason = True
            else:
                test.result = "Passed" if said == "Passed" else "Failed"
    for test in tests:
        if test.cannot_start:
            test.result = "Failed"
    return tests


def summary(tests):
    disabled = [t for t in tests if t.disabled]
    tests = [t for t in tests if not t.disabled]
    passed = [t for t in tests if t.result == "Passed"]
    skipped = [t for t in tests if t.result == "Skipped"]
    failed = [t for t in tests if t not in passed and t not in skipped]
    not_started = [t for t in failed if t.cannot_start]
    root_ran = [t for t in tests if t.ran_as_root() and t.result in ("Passed", "Failed")]
    root_skipped = [t for t in skipped if t.skip_reason().startswith(NEEDS_ROOT)]
    out = ["", "==== Test summary ===="]
    out.append(
        f"{len(tests)} tests: {len(passed) + len(failed) - len(not_started)} ran, {len(passed)} passed, "
        f"{len(failed)} failed" + (f" ({len(not_started)} could not run)" if not_started else "")
        + f"; {len(skipped)} skipped" + (f"; {len(disabled)} disabled." if disabled else ".")
    )
    out.append(
        f"Tests that need root or a second user: {len(root_ran)} ran as root "
        f"({sum(t.result == 'Passed' for t in root_ran)} passed), {len(root_skipped)} skipped."
    )
    if failed:
        out.append(f"Failed ({len(failed)}):")
        out += [f"  {t.name}{t.failure_note()}" for t in failed]
    if skipped:
        out.append(f"Skipped ({len(skipped)}), with reasons:")
        out += [f"  {t.name}: {t.skip_reason()}" for t in skipped]
    if disabled:
        out.append(f"Disabled, run only by hand ({len(disabled)}):")
        out += [f"  {t.name}" for t in disabled]
    return "\n".join(out)


def main(argv):
    path = argv[1] if len(argv) > 1 else "build/test/Testing/Temporary/LastTest.log"
    try:
        with open(path, encoding="utf-8", errors="replace") as log:
            tests = read_tests(log)
    except OSError as error:
        print(f"test summary: cannot read {path}: {error.strerror}", file=sys.stderr)
        return 2
    if not tests:
        print(f"test summary: {path} names no test", file=sys.stderr)
        return 2
    print(summary(tests))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
