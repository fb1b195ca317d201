// One writer call: a run of outputs (PROCESS from the read on: the reader's
// trace and pad list, the bills of materials, program and PIK list; or
// those a grid button writes again), a dispatcher row (its
// writers and the PIK list after them), or the bills of materials written
// on their own. The files it writes and empties are counted from its start,
// so a file that cannot be opened is reported with them; a call made inside
// another (the dispatcher's row inside a run, the bills of materials of the
// Samsung SSA row) counts with the outer one.
#pragma once

#include <string>

class WriterCall {
 public:
  WriterCall();
  ~WriterCall();
  WriterCall(const WriterCall&) = delete;
  WriterCall& operator=(const WriterCall&) = delete;
  // One writer of the call has returned: a file it left open without
  // closing was abandoned, not written.
  void WriterReturned();
};
// A file of the call closed whole outside the writers' frame (the reader's
// trace, replaced by PROCESS's component dump, and the pad list): a later
// file that cannot be opened names it among those written.
void NoteFileWritten(const std::string& path);
// Forgets the files counted so far: a writer called on its own (a test)
// starts afresh.
void BeginWriterCall();
