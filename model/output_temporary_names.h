// The names of what a run keeps beside the files it replaces: temporaries
// on filesystems without unnamed files (vfat, some network mounts), the
// names temporaries take at the commit, and earlier files kept aside until
// the commit is over. Each is hidden and named by host and process, so a
// run killed from outside (the OOM killer, kill -9, a logout) leaves
// nothing for good: the next run writing into that folder removes what a
// process of this host left once that process has ended, and never what
// another host's process, which this host cannot see, may still be using.
#pragma once

#include <string>

enum class KeptFileKind { Temporary, OldFile };

// A fresh hidden name in `folder` for this process, short whatever the
// name of the file it stands beside.
std::string KeptFileName(const std::string& folder, KeptFileKind kind);

// Removes what processes of this host that have ended kept in `folder`.
void SweepEndedProcessesFiles(const std::string& folder);
