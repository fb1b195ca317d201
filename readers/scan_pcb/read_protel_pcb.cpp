// The frame of the Protel 98/99/99SE and Altium Designer ASCII board reader:
// every line is one record of "|KEY=VALUE" fields, offered to each record
// step in turn.
#include "app/form1.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "readers/board_readers.h"
#include "readers/read_outcome.h"
#include "readers/scan_pcb/protel_steps.h"

namespace {
void StartRead() {
  ResetBoardData();
  // A file without a (known) board version must not take the origin rule
  // of the board read before it.
  BoardInfo.Version.clear();
}

// Each step tests the record kind itself; the frame only spares a board of
// 100,000 components the steps that cannot take the line.
void OfferToSteps(const RecordFields& fields, ProtelReadState& state) {
  const std::string_view record = fields.Get("RECORD");
  if (record == "Pad") {
    ReadPadRecord(fields, state);
  } else if (record == "Track") {
    ReadOutlineTrackRecord(fields, state);
    ReadOverlayTrackRecord(fields, state);
  } else if (record == "Text") {
    ReadTextRecord(fields, state);
  } else if (record == "Component") {
    ReadComponentRecord(fields, state);
  } else if (record == "Arc") {
    ReadArcRecord(fields);
  } else if (record == "Board") {
    ReadBoardRecord(fields);
  }
}

}  // namespace

void ReadProtelPCB(std::string_view bytes) {
  StartRead();
  ProtelReadState state;
  RecordFields fields;
  int lines_read = 0;
  bool record_cut_short = false;
  size_t pos = 0;
  // The end of the input ends the last line even without a line end; an
  // empty file is one empty line.
  do {
    const LineEnd end = FindLineEnd(bytes, pos);
    const std::string_view line = bytes.substr(pos, end.text_end - pos);
    ++lines_read;
    if (CutRecordFields(line, fields)) OfferToSteps(fields, state);
    // Every record ends with its line; a record without one was cut off.
    record_cut_short = !end.Ended() && line.find("|RECORD=") != std::string_view::npos;
    pos = end.next;
  } while (pos < bytes.size());
  state.owners.ApplyPadDesignators(state.budget);
  state.outline.ReportLeftOut();

  LogLine(Format("File has: %i lines of code", lines_read));
  if (record_cut_short) ReportFileEndsEarly(lines_read);
  WritePadList();
}
