/*
 * Shows another run's folder-lock wait in the window. The outermost FolderWaitInWindow clears the
 * stop and ran-out flags and installs ShowFolderWait, which logs and shows the first report of a
 * wait, asks KeepWaiting at each report, and restores the earlier status when the wait ends;
 * FolderWaitStopped and FolderWaitRanOut answer only while a guard lives.
 */
#include "app/folder_wait.h"

#include <string>

#include "app/form1.h"
#include "model/commit/commit.h"
#include "model/run_limit.h"
#include "platform/hosts.h"

namespace {

// Guard nesting count; only the guard that takes it from 0 sets and later clears the observer.
int depth = 0;
// The user stopped a wait of this command.
bool stopped = false;
// A wait of this command lasted the bound.
bool ran_out = false;
// While a wait is shown: what the status bar said before it.
bool shown = false;
std::string status_before;

std::string StatusText() { return Form1 ? Form1->StatusBar1->SimpleText() : std::string(); }

bool ShowFolderWait(const FolderWait& wait) {
  RunLimitQuiet quiet;
  switch (wait.step) {
    case FolderWaitStep::Begins:
      return !stopped;
    case FolderWaitStep::Lasts: {
      const std::string line = FolderWaitLine(wait.folder);
      if (wait.first) {
        LogLine(line);
        if (!shown) status_before = StatusText();
        shown = true;
        SetStatus(line);
      }
      stopped = !KeepWaiting(line);
      return !stopped;
    }
    case FolderWaitStep::Ends:
      ran_out = ran_out || wait.ran_out;
      if (shown) {
        EndWaiting();
        // The earlier status comes back only if the bar still starts with a wait line, so a status
        // set meanwhile stays.
        if (StatusText().rfind(FolderWaitLine(""), 0) == 0) SetStatus(status_before);
        shown = false;
      }
      return true;
  }
  return true;
}

}  // namespace

FolderWaitInWindow::FolderWaitInWindow() : outermost_(depth++ == 0) {
  if (!outermost_) return;
  stopped = false;
  ran_out = false;
  SetFolderWaitObserver(ShowFolderWait);
}

FolderWaitInWindow::~FolderWaitInWindow() {
  --depth;
  if (outermost_) SetFolderWaitObserver({});
}

bool FolderWaitStopped() { return depth > 0 && stopped; }

bool FolderWaitRanOut() { return depth > 0 && ran_out; }
