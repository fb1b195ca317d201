// A clock of the test's own for the waits for folder locks: it stands still
// but for the waits' sleeps, each of which moves it on at once by what it
// asked for. A wait then lasts, to the millisecond, what its pauses add up
// to, however loaded the machine is.
#pragma once

#include <chrono>

#include "model/commit/lock_wait.h"

class SteppedWaitClock {
 public:
  SteppedWaitClock() {
    SetFolderWaitClock([this] { return now_; }, [this](std::chrono::steady_clock::duration time) { now_ += time; });
  }
  ~SteppedWaitClock() { SetFolderWaitClock({}, {}); }
  SteppedWaitClock(const SteppedWaitClock&) = delete;
  SteppedWaitClock& operator=(const SteppedWaitClock&) = delete;

  // How long the waits have lasted since this clock was made.
  std::chrono::milliseconds Waited() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch());
  }

 private:
  std::chrono::steady_clock::time_point now_{};
};
