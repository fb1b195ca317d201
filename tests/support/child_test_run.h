// Some guarantees hold for a whole process, such as the hash secret it
// draws once: a test of them runs another test of this very binary in a
// child process, with an environment of its own.
#pragma once

#include <string>
#include <vector>

// Runs the tests `filter` names (a --gtest_filter) in a child of this
// binary, with this process's environment but for `settings` ("NAME=value"),
// which are added or replace a setting of the same name. The child's output
// goes to `transcript`. The child's exit status, or -1 where it could not
// be started or did not exit.
int RunTestsInChild(const std::string& filter, const std::vector<std::string>& settings,
                    const std::string& transcript);
