#include "model/commit/faults.h"

#include <unistd.h>

#include <csignal>

int output_faults_armed = 0;

namespace {
struct ArmedFault {
  int countdown = 0;  // steps of its kind until it fails; 0: unarmed
  int error = 0;
};
ArmedFault armed[static_cast<int>(OutputStep::Count)];
int slow_steps = 0;  // microseconds each step waits
bool as_vfat = false;
bool without_proc = false;

// The steps take the slow way while anything is armed or slowed.
void CountArmed() {
  output_faults_armed = slow_steps > 0;
  for (const ArmedFault& fault : armed) output_faults_armed += fault.countdown > 0;
}
}  // namespace

void FailOutputStep(OutputStep step, int nth, int error) {
  armed[static_cast<int>(step)] = {nth > 0 ? nth : 0, error};
  CountArmed();
}

bool TakeOutputFault(OutputStep step, int& error) {
  if (slow_steps > 0) usleep(static_cast<useconds_t>(slow_steps));
  ArmedFault& fault = armed[static_cast<int>(step)];
  if (fault.countdown == 0 || --fault.countdown > 0) return false;
  --output_faults_armed;
  if (fault.error < 0) {
    // A run killed (or stopped, and then let go on) from outside at this step.
    std::raise(-fault.error);
    return false;
  }
  error = fault.error;
  return true;
}

void SlowOutputSteps(int microseconds) {
  slow_steps = microseconds > 0 ? microseconds : 0;
  CountArmed();
}

bool OutputFaultArmed(OutputStep step) { return armed[static_cast<int>(step)].countdown > 0; }

void ActAsVfat(bool vfat) { as_vfat = vfat; }

bool ActsAsVfat() { return as_vfat; }

void ActWithoutProc(bool without) { without_proc = without; }

bool ActsWithoutProc() { return without_proc; }
