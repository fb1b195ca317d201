#include "model/commit/faults.h"

#include <csignal>

int output_faults_armed = 0;

namespace {
struct ArmedFault {
  int countdown = 0;  // steps of its kind until it fails; 0: unarmed
  int error = 0;
};
ArmedFault armed[static_cast<int>(OutputStep::Count)];
bool as_vfat = false;
bool without_proc = false;
}  // namespace

void FailOutputStep(OutputStep step, int nth, int error) {
  armed[static_cast<int>(step)] = {nth > 0 ? nth : 0, error};
  output_faults_armed = 0;
  for (const ArmedFault& fault : armed) output_faults_armed += fault.countdown > 0;
}

bool TakeOutputFault(OutputStep step, int& error) {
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

bool OutputFaultArmed(OutputStep step) { return armed[static_cast<int>(step)].countdown > 0; }

void ActAsVfat(bool vfat) { as_vfat = vfat; }

bool ActsAsVfat() { return as_vfat; }

void ActWithoutProc(bool without) { without_proc = without; }

bool ActsWithoutProc() { return without_proc; }
