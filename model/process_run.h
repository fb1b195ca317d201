// The processing run behind the PROCESS buttons, stage by stage: start and
// file checks, format detection and the reader, the component dump and
// cleaning, classification and fiducials, the not-fitted and type filters,
// the sort, and the output sequence. TForm1::BitBtn1Click runs them in order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/window_command.h"
#include "model/mapped_file.h"
#include "model/records.h"

struct ProcessRun {
  uint32_t StartTick = 0;
  std::string InputPath;
  std::string Extension;   // upper-cased, with its dot
  MappedFile Input;  // the whole input, mapped once
  std::string_view InputBytes() const { return Input.Bytes(); }
};

// Notes the tick count, empties the board lists, reads the input and checks
// that every output can be written. When it returns why not, the run ends
// (logged).
std::optional<CommandEnding> StartProcessRun(ProcessRun& run);

// Detects the input format and runs its reader. False: the run ends (the
// file is refused, its format has no reader, or the reader reported a
// failed read; logged).
bool ReadInputFile(ProcessRun& run);

// After the read: no output may replace a file the board was read from (a
// sub-sheet is read only now, after the start's checks). False: the run
// ends (logged).
bool CheckOutputsAgainstFilesRead();

// Writes the component dump beside the input (".TST"), erases components at
// impossible positions and, on request, test points, reference marks and
// "FV" parts with their pads.
void CleanComponentList(const ProcessRun& run);
// "Advanced Component Reading" over the whole list.
void ClassifyComponents();
// Moves fiducial marks into FiducialList and takes the first three as the
// board's fiducial positions.
void CollectFiducials();

// On request ("Omit Not Fitted"), erases the "NF" components.
void RemoveNotFitted();
// The component-type filter of ComboBox1.
void ApplyComponentTypeFilter();
// Mirrors a bottom-side component across the board width (Edit30).
void MirrorComponentX(T_Component& component);
// Sorts ComponentList by the designator sort order of MaskEdit5.
void SortComponentList();
// Feeders, grids, bills of materials, suitability report, feeder backup and
// machine program, in this order.
void RunOutputSequence();

// The grids that show a board (feeders, components, the fixed feeders'
// copy) keep their titles and one empty row.
void EmptyBoardGrids();
// A run that ends before its outputs: the grids show the emptied board and
// the last log line says that no output was written.
void EndRunWithoutOutputs();
// Any run that ends without writing: every file it began is removed, and
// the last log line says that the earlier ones are unchanged.
void EndRunWritingNothing();

// Whether path could be opened for writing, without emptying it or
// leaving a new file behind; on failure `reason` says why.
bool CanWriteFile(const std::string& path, std::string& reason);

// The line logged when an output or side file would overwrite the input.
std::string InputOverwriteRefusal(const std::string& name);

// Sub-sheets of a schematic. Each FileList entry from the first, including
// entries that the reader appends meanwhile, is one placing of a sheet
// file, and every placing is read, in that order: a file placed twice
// gives its parts twice. A file is read from disk and with `read` once, at
// its first placing; a later placing places its parts again with
// `place_again`, or, without one, as copies of the components its first
// placing added, and queues the sheets it names again. Only a cycle is not
// followed: a placing of the top sheet or of a sheet above it on its own
// path is logged and skipped. A BOM without a sheet's parts would mislead:
// a sub-sheet that cannot be opened, that `is_sheet` does not take for a
// sheet of the top sheet's format (`format` names it), that is binary or
// that `read` finds cut fails the run, and the sheets after it are not
// read. So does a hierarchy that places more than kPlacedSheetBudget
// sheets and parts: with `outline` most are refused before any sub-sheet's
// part is placed, each placing counted on its own path; the loop's own
// count of the same (every sheet queued, placed or cut, with its name's
// bytes, the parts placed and the placings' time-stamp paths) stops the
// rest (parts an outline does not count, a reader without an outline).
using SheetReader = std::function<void(std::string_view bytes)>;
// The sheets a sheet's bytes name, as its read would queue them, and how
// many parts it holds, read without placing anything.
// An outline that cannot tell its parts apart from a join to a part of
// another sheet counts one for each record that may add one: a count over
// what the loop places refuses no more than it should by much, and never
// passes what the loop would stop. The time stamp of each sheet named (an
// EESchema sheet block's), by its bytes: each placing's path holds the
// stamps above it, and the loop counts those bytes; none when empty.
struct SheetOutline {
  std::vector<std::string> sheets;
  uint64_t parts = 0;
  std::vector<size_t> stamp_bytes;
};
struct SubSheetReader {
  SheetReader read;
  std::function<bool(const std::string& path, std::string_view bytes)> is_sheet;
  std::string format;
  std::function<SheetOutline(std::string_view bytes)> outline = nullptr;
  std::function<void()> place_again = nullptr;
  // Without place_again: what a later placing sets again on parts of other
  // sheets that the first placing joined, before the copies of its parts.
  std::function<void()> place_joins_again = nullptr;
};
enum class SubSheetStyle { Protel, Kicad, Altium };
constexpr uint64_t kPlacedSheetBudget = 2000000;
// `budget`: kPlacedSheetBudget, or a smaller one for a test.
void ReadSubSheets(const SubSheetReader& reader, SubSheetStyle style, const std::string& top_sheet,
                   uint64_t budget = kPlacedSheetBudget);
