// Failures put into the output layer by tests: the Nth step of one kind
// fails with a chosen errno, as a full disk, a lost mount or a refused
// rename would. Unarmed, each step costs one load and a branch.
#pragma once

enum class OutputStep {
  Write,    // a block handed to a file (ENOSPC, EIO, a quota)
  Make,     // a temporary made for a file
  Commit,   // a file taking its new text at the commit (a rename, a copy in place)
  PutBack,  // an earlier file put back after a failed commit
  Place,    // a temporary renamed onto its file's name, the earlier file already kept
  Truncate, // a file written in place cut to its new length, its new text written
  Sync,     // an output's new text synced to the disk (a temporary, a file written in place)
  Ended,    // a commit's record marked ended, its kept files still there (only a signal is of use)
  FolderSync,  // a folder's names synced to the disk (EIO: a failing disk, a pulled stick)
  PutBackTruncate,  // a file written in place put back: its earlier text written, not yet cut to its length
  NamedMade,   // a named temporary made, not yet locked (only a signal is of use)
  KeptGone,    // a kept file of an ended commit removed, others maybe not yet (only a signal is of use)
  Noted,       // a file's line added to its commit's record (a full disk)
  AclByPath,   // a link judgement about to read an ACL by its object's path (only a signal is of use)
  Count,       // the number of kinds above: stays last
};

// Makes the `nth` (from 1) step of kind `step` from now fail with
// `error`, or, for a negative `error`, raise that signal there (a run the
// signal does not end, such as one stopped and continued, goes on with the
// step); 0 disarms that kind. Each kind is armed on its own.
void FailOutputStep(OutputStep step, int nth, int error);

// Whether a fault of that kind is armed and has not been met yet.
bool OutputFaultArmed(OutputStep step);

// Whether this step fails; `error` then says how.
bool TakeOutputFault(OutputStep step, int& error);

// Makes every step of the kinds above wait `microseconds` before it is
// taken (0: no wait), so that a run killed from outside at a random moment
// lands between any two of them, not only in the moments the steps
// themselves take.
void SlowOutputSteps(int microseconds);

extern int output_faults_armed;

inline bool OutputStepFails(OutputStep step, int& error) {
  return output_faults_armed != 0 && TakeOutputFault(step, error);
}

// Makes the output layer act as on vfat (the USB stick carried to a
// machine): no unnamed temporaries and no hard links.
void ActAsVfat(bool vfat);
bool ActsAsVfat();

// Makes the output layer act as where /proc is not mounted (a chroot): no
// descriptor can be reopened or linked by its /proc/self/fd name.
void ActWithoutProc(bool without);
bool ActsWithoutProc();
