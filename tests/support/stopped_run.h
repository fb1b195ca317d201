// A run of the output layer stopped at one step of its own, from outside:
// the test acts while it stands there (swaps a folder, takes a name the
// run is about to make), then lets it go on and looks at what it did.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/commit/faults.h"

// How a stopped run ended.
struct StoppedRun {
  bool met = false;     // the run came to the step and stopped there
  bool ended = false;   // the child ended of itself, and told all
  bool written = false; // the commit says every file took its text
  std::vector<std::string> lines;  // the commit's lines
};

// Starts a child that becomes `user` (its only group `group`; 0: stays who
// it is), acts as on vfat where asked, writes each (path, text) in one run
// and commits, raising SIGSTOP at the `nth` step of kind `step` counted
// from the commit's start, or with `from_start` from the run's start (a
// killed commit put back when the first file is opened comes first). The
// child calls `also` where it arms the stop (to arm a fault of another
// kind, or set its environment). When it stops there, `at_stop` runs here,
// then the child goes on.
StoppedRun RunStoppedAt(OutputStep step, int nth, const std::vector<std::pair<std::string, std::string>>& files,
                        const std::function<void()>& at_stop, bool vfat = false, uid_t user = 0, gid_t group = 0,
                        bool from_start = false, const std::function<void()>& also = {});
