// A window command that waits for another run's lock on an output folder
// (SetFolderWaitObserver, model/commit/commit.h) says so: after about a
// second one log line names the folder ("waiting for another run that writes
// into FOLDER") and the status bar shows it, and the window paints and offers
// only a stop of the wait (platform/hosts.h). Once the user has stopped a
// wait, the command waits for no other lock: it writes nothing, and its last
// lines say why.
#pragma once

// Around the outermost window command: the wait is shown while it lasts.
class FolderWaitInWindow {
 public:
  FolderWaitInWindow();
  ~FolderWaitInWindow();
  FolderWaitInWindow(const FolderWaitInWindow&) = delete;
  FolderWaitInWindow& operator=(const FolderWaitInWindow&) = delete;

 private:
  bool outermost_;
};

// Whether the user stopped a wait of the command that runs now: however
// the command then ends without writing, the status bar says it stopped.
bool FolderWaitStopped();

// Whether a wait of the command that runs now lasted the run's bound and
// ended without its lock: a command that then ends without writing
// stopped waiting, it did not refuse to start.
bool FolderWaitRanOut();
