// The Panasonic POS family (MV2F, MMC-G3, MSH2, MSR, MV2V): one run over a
// member table. The MV2F is the base; the MMC-G3 and the MSH2 differ from it
// only in words and codes; the MSR and the MV2V also have their own POS
// layout, and the MSR writes its side files before the POS file.
#pragma once

class OutputFile;
class WriterRun;

enum class PosLayout { Base, MSR, MV2V };

struct PosMember {
  const char* pos_progress;
  const char* set_progress;
  const char* set_failure;   // followed by the SET path
  PosLayout layout;
  const char* machine_word;  // MACHINE= of all three files
  const char* pos_model_word;
  const char* board_model_word;
  const char* set_model_word;
  const char* pos_code;
  const char* board_code;
  const char* set_code;
  const char* comment_word;  // COMMENT= of the POS and SET files
  const char* setup_tail;    // what follows PN(...) on a set-up line
};

// The side files: false when the file could not be opened (logged), which
// ends the run.
bool WritePosBoardFile(const PosMember& member, WriterRun& run);
bool WritePosManifest();
bool WritePosSetupFile(const PosMember& member, WriterRun& run);
