// Detection and the reader call. The detection table says which branch a
// file takes and what it logs; this file knows which readers exist.
#include <filesystem>

#include "app/form1.h"
#include "model/c_format.h"
#include "model/format_detection.h"
#include "model/globals.h"
#include "model/process_run.h"
#include "model/sheet_placing.h"
#include "readers/board_readers.h"
#include "readers/finite_numbers.h"
#include "readers/read_outcome.h"
#include "readers/scan_kicad/eeschema_placings.h"
#include "readers/side_file.h"

namespace {

using BytesReader = void (*)(std::string_view bytes);

struct ReaderEntry {
  InputFormat Format;
  BytesReader Read;
  BytesReader ReadSubSheet = nullptr;  // a schematic's sub-sheets, when not by Read
  // The side files of a schematic, left once every sheet has been read
  // whole: a sheet that fails the run leaves none.
  void (*AfterWholeRead)() = nullptr;
  // What a sheet names and holds, read ahead of placing it, and a later
  // placing of a sheet read before; without the latter the run places
  // copies of the first placing's components. Parts an outline does not
  // count are counted as they are placed.
  SheetOutline (*OutlineSheet)(std::string_view bytes) = nullptr;
  void (*PlaceSheetAgain)() = nullptr;
  // With copies: what a later placing sets again on parts of other sheets.
  void (*PlaceJoinsAgain)() = nullptr;
};

// Every reader takes the whole input as bytes. A format missing here is
// detected and then reported as not readable yet.
constexpr ReaderEntry kReaders[] = {
    {InputFormat::Protel98PCB, ReadProtelPCB},
    {InputFormat::AltiumPCB, ReadProtelPCB},
    {InputFormat::KicadPCB, ReadKicadPCB},
    {InputFormat::KicadBRD, ReadKicadBRD},
    {InputFormat::KicadSchematicV1, ReadKicadSchematic, ReadKicadSubSheet, LeaveEmptySecondTrace,
     OutlineKicadSheet, PlaceKicadSheetAgain},
    {InputFormat::KicadSchematicV2, ReadKicadSchematic, ReadKicadSubSheet, LeaveEmptySecondTrace,
     OutlineKicadSheet, PlaceKicadSheetAgain},
    {InputFormat::EagleXML, ReadEagleXML},
    {InputFormat::EagleBinary, ReadEagleBRD},
    {InputFormat::GenCAD, ReadGenCAD},
    {InputFormat::PcadPCB, ReadPcadPCB},
    {InputFormat::ProtelPIK, ReadProtelPIK},
    {InputFormat::GenericCSV, ReadPCBCSV},
    {InputFormat::VisualPlaceCSV, ReadPCBCSV},
    {InputFormat::EssemtecBRD, ReadEssemtecBRD},
    {InputFormat::OrcadMIN, ReadOrcadMIN},
    {InputFormat::CadstarCPA, ReadCadstarArchive},
    {InputFormat::CadstarCSA, ReadCadstarArchive},
    {InputFormat::CadstarPAF, ReadCadstarPAF},
    {InputFormat::Protel2, ReadProtel2PCB},
    {InputFormat::Autotrax, ReadAutotraxPCB},
    {InputFormat::Tango, ReadTangoPCB},
    {InputFormat::PadsASCII, ReadPadsASCII},
    {InputFormat::AltiumSchematic, ReadAltiumSchematic, ReadAltiumSubSheet, nullptr, OutlineAltiumSchematic, nullptr,
     PlaceAltiumJoinsAgain},
    {InputFormat::ProtelSchematic, ReadProtelSchematic, nullptr, nullptr, OutlineProtelSchematic},
};

const ReaderEntry* ReaderFor(InputFormat format) {
  for (const ReaderEntry& entry : kReaders)
    if (entry.Format == format) return &entry;
  return nullptr;
}

void LogLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) LogLine(line);
}

// Every read ends here: a failed read ends the run, and a finished one
// places no part with numbers no board holds.
bool EndRead() {
  if (ReadFailed()) return false;
  RemovePartsWithNonFiniteNumbers();
  return true;
}

SubSheetStyle SubSheetStyleFor(InputFormat format) {
  switch (format) {
    case InputFormat::ProtelSchematic: return SubSheetStyle::Protel;
    case InputFormat::AltiumSchematic: return SubSheetStyle::Altium;
    default: return SubSheetStyle::Kicad;
  }
}

// Whether a sub-sheet's bytes are a sheet that `reader` reads: the test
// that chose it for the top sheet chooses it for them too.
bool ReadsAsSheetOf(const ReaderEntry& reader, const std::string& path, std::string_view bytes) {
  const std::string extension = UpperCaseExtension(std::filesystem::path(path).extension().string());
  const FormatBranch& branch = DetectInputFormat({ReadProbeLines(bytes), extension, bytes});
  const ReaderEntry* found = ReaderFor(branch.Format);
  return branch.Action == BranchAction::ReadSchematic && found && found->Read == reader.Read;
}

// The schematic readers append to ComponentList, so that the parts of all
// sheets accumulate; the run empties it once, before the top sheet.
bool ReadSchematic(const ProcessRun& run, const FormatBranch& branch, const ReaderEntry* reader) {
  ComponentList.clear();
  CornerList.clear();
  FileList.clear();
  QueuedSheetStamps.clear();
  if (branch.Format == InputFormat::ProtelSchematic) TrackList.clear();
  LogLines(branch.LinesBefore);
  if (!reader) {
    LogLine(Format("Reading %s files is not available yet", branch.Name));
    return false;
  }
  BoardInfo.FromSchematic = true;
  SheetPath = run.InputPath;
  StartReadOutcome();
  reader->Read(run.InputBytes());
  // A cut top sheet fails the run on its own: its sub-sheets are not read.
  if (branch.SubSheets && Form1->CheckBox4->Checked() && !ReadFailed()) {
    SubSheetReader sub_sheets{
        reader->ReadSubSheet ? reader->ReadSubSheet : reader->Read,
        [reader](const std::string& path, std::string_view bytes) { return ReadsAsSheetOf(*reader, path, bytes); },
        branch.Name};
    if (reader->OutlineSheet) sub_sheets.outline = reader->OutlineSheet;
    if (reader->PlaceSheetAgain) sub_sheets.place_again = reader->PlaceSheetAgain;
    if (reader->PlaceJoinsAgain) sub_sheets.place_joins_again = reader->PlaceJoinsAgain;
    ReadSubSheets(sub_sheets, SubSheetStyleFor(branch.Format), SheetPath);
  }
  LogLines(branch.LinesAfter);
  if (!EndRead()) return false;
  if (reader->AfterWholeRead) reader->AfterWholeRead();
  return true;
}

bool ReadBoard(const ProcessRun& run, const FormatBranch& branch, const ReaderEntry* reader) {
  LogLines(branch.LinesBefore);
  if (!reader) {
    LogLine(Format("Reading %s files is not available yet", branch.Name));
    return false;
  }
  StartReadOutcome();
  reader->Read(run.InputBytes());
  if (branch.FinishBoardRead) FinishBoardRead();
  LogLines(branch.LinesAfter);
  return EndRead();
}

}  // namespace

bool ReadInputFile(ProcessRun& run) {
  const DetectionInput input{ReadProbeLines(run.InputBytes()), run.Extension, run.InputBytes()};
  const FormatBranch& branch = DetectInputFormat(input);
  switch (branch.Action) {
    case BranchAction::Refuse:
      LogLines(branch.LinesBefore);
      if (branch.Format == InputFormat::Protel98Binary) ResetBoardData();
      return false;
    case BranchAction::NothingToRead:
      LogLines(branch.LinesBefore);
      return false;
    case BranchAction::ReadSchematic:
      return ReadSchematic(run, branch, ReaderFor(branch.Format));
    case BranchAction::ReadBoard:
      return ReadBoard(run, branch, ReaderFor(branch.Format));
  }
  return false;
}
