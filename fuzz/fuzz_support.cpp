/*
 * Shared set-up and clean-up for the fuzz targets, which all run in one process. FuzzSetUp makes a
 * private temporary folder on its first call and has it removed at exit, builds Form1 if it is
 * absent, and resets what readers leave behind. FuzzCleanUp empties the global lists and the log.
 * Each input goes between one FuzzSetUp and one FuzzCleanUp, in that order.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/form1.h"
#include "feeders/feeder_file_readers.h"
#include "model/globals.h"
#include "outputs/panel_settings.h"
#include "readers/read_outcome.h"

namespace {

// A function-local static, so the name exists on first use; it stays empty until FuzzSetUp creates
// the folder.
std::string& Scratch() {
  static std::string folder;
  return folder;
}

// What a reader fills beyond the lists, back to its start: no input reads
// on from the board, panel or fiducials the one before left.
void ResetReaderState() {
  ResetBoardGlobals();
  PanelBlock = T_PanelBlock{};
  Form1->Edit30->SetText("0.00");
  Form1->Edit37->SetText("0.00");
  StartReadOutcome();
}

void RemoveScratch() {
  std::error_code ignored;
  if (!Scratch().empty()) std::filesystem::remove_all(Scratch(), ignored);
}

}  // namespace

void FuzzSetUp(const std::string& input_name) {
  if (Scratch().empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvantel_fuzz_XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside the buffer itself, which is why pattern's data is passed.
    if (!mkdtemp(pattern.data())) std::abort();
    Scratch() = pattern + "/";
    std::atexit(RemoveScratch);
  }
  if (!Form1) ResetForm1();
  ResetReaderState();
  const std::string input = Scratch() + input_name;
  // The file is opened in append mode so it is never truncated, and both steps happen only when
  // the name changes, so repeated inputs to one target skip them.
  if (Form1->ComboBox5->Text() != input) {
    if (std::FILE* file = std::fopen(input.c_str(), "ab")) std::fclose(file);
    Form1->ComboBox5->SetText(input);
  }
}

const std::string& FuzzScratchFolder() { return Scratch(); }

void FuzzCleanUp() {
  ClearBoardLists();
  FeederListBackup.clear();
  AuxComponentList.clear();
  PackagePadList.clear();
  PackagePadList2.clear();
  PackageTrackList.clear();
  PackageArcList.clear();
  FileList.clear();
  FeederTextComponents.clear();
  MessageBuffer.clear();
  Form1->Memo1->Lines.Clear();
}
