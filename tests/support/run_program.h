// Programs a test runs (mkfs, cp, mount, useradd, ...) are started with
// their arguments as they are, through no shell: a path with a space, a
// quote or a letter outside ASCII (a TMPDIR such as "/tmp/tmp é a")
// reaches the program as one argument.
#pragma once

#include <string>
#include <vector>

// Runs `argv`, its first word found on the PATH; "" when it exits 0, else
// what went wrong and what it said (its output and its errors).
std::string RunProgram(const std::vector<std::string>& argv);
