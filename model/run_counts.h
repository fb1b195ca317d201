// The counts the replaced operator new and delete keep for the run limit
// (run_limit.h): shared by run_allocation.cpp, linked into every program,
// and run_limit.cpp, which owns them and the run. Nothing else reads them.
#pragma once

#include <cstddef>
#include <cstdint>

struct RunCounts {
  // Live heap bytes of this thread, as the allocator sizes its blocks.
  int64_t held = 0;
  // Where the run's count starts. A free below it lowers it: memory of an
  // earlier board, freed during the run, gives this run no extra room.
  // Without a run, the lowest value: no free ever reaches it.
  int64_t floor = INT64_MIN;
  // An allocation that would take `held` past this goes to the slow path:
  // floor + L while the run may still stop, the highest value when it may
  // not, and the lowest when a stop is due at the next allocation.
  int64_t threshold = INT64_MAX;
};
extern constinit thread_local RunCounts t_run_counts;

// The slow paths of operator new and delete: an allocation of `size`
// would pass the threshold, or a free went below the floor. The first
// throws RunLimitStop when the run may stop here; the nothrow forms ask
// RunWouldStop instead and return null when it says so.
void RunHeldPastThreshold(size_t size);
bool RunWouldStop(size_t size);
void RunFreedBelowFloor();

inline bool PassesRunThreshold(size_t size) {
  // Sizes beyond any heap always take the slow path, which lets them
  // through to the allocator's own failure.
  return size >= (size_t{1} << 62) || t_run_counts.held + static_cast<int64_t>(size) > t_run_counts.threshold;
}
