// Two programs committing one set of files into one folder at once, the
// first stopped inside its commit while the second tries: the second must
// wait for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/commit/faults.h"

// Runs one round: each program (0, then 1) in a child process of its own
// becomes its user (`become`; false: it could not), writes `text(program)`
// to every name in one run, waits for its start, and commits; the first is
// stopped (SIGSTOP) at the `nth` step of kind `step` of its commit, the
// second is started then, and the first let go 100 ms later. What went
// wrong, or "" when the first stopped there, the second was still waiting
// when it was let go, and both committed.
std::string CommitRoundWithTheFirstStopped(const std::vector<std::string>& names, OutputStep step, int nth,
                                           const std::function<bool(int program)>& become,
                                           const std::function<std::string(int program)>& text);
