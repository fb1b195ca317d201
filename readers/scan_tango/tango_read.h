// What one Tango PCB read keeps while it goes through the file. A Tango
// file is one record per line, each beginning with its keyword; a line
// without a keyword belongs to the record state of the last keyword line.
// Components and pads are separate records, tied by the component's
// number, so the assembly after the last line joins them.
#pragma once

#include <cstddef>
#include <string>

class OutputFile;

namespace tango {

enum RecordState {
  kStateNone = 0,
  kStateComp = 104,
  kStatePad = 106,
  kStateText = 108,
  kStateLineArc = 111,
  kStateNet = 118,
  kStateBoard = 148,
  kStateVia = 149,
  // Polygons ("POLY" and its "PNT" points) are not read; the lines of one
  // are passed over until the next record keyword.
  kStatePolygon = 150,
};

struct TangoRead {
  int ReaderState = kStateNone;
  int LineNumber = 0;  // of the line in hand, for error lines
};

// The fields of one record line, taken from the front. A field that the
// line does not hold reads as an empty word (numbers 0); Complete() tells
// whether every field asked for was there.
class TangoFields {
 public:
  explicit TangoFields(std::string rest) : rest_(std::move(rest)) {}
  std::string Word();
  std::string Quoted();
  // Tango numbers are decimal: "0100" is 100, not octal 64.
  int Int();
  // A length: integer mils, in millimetres; a number word ("nan", "inf")
  // gives what it names.
  float Mm();
  // A length that the record means as a whole number (a component index):
  // the millimetres Mm() gives, cut toward zero. A number word reads as any
  // word that is no number does where an integer stands: 0.
  int WholeMm();
  bool Complete() const { return complete_; }

 private:
  std::string rest_;
  bool complete_ = true;
};

// "Error in <record> Line <n> Unexpected input <line>", in the log and the
// trace.
void ReportUnexpectedLine(const char* record, const TangoRead& read, OutputFile& trace, const std::string& line);

// Each handler gets the whole line, keyword included; a line whose first
// word is not the handler's keyword is reported in the handler's own words.
// The result: false when the record is short of fields (the file may have
// been cut off in it).
bool ReadTangoComp(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoPad(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoText(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoLineArc(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoBoard(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoNet(TangoRead& read, OutputFile& trace, const std::string& line);
bool ReadTangoVia(TangoRead& read, OutputFile& trace, const std::string& line);

// After the last line: pads joined to their components, component centres
// and extents, the board size, the move to the board origin, and the
// copper tracks dropped.
void AssembleTangoBoard();
// The pads the last assembly walked, to join them and to name them: at
// most twice the pads of the file, however many components share a number.
size_t PadsWalkedByLastAssembly();

}  // namespace tango
