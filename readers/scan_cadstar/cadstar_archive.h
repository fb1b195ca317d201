// What one read of a CADSTAR archive (board ".CPA" or schematic ".CSA")
// keeps while it goes through the file: the section it stands in, the
// library (pad codes, symbol definitions with their pads and outlines, parts)
// and the registers of the record in hand. Every read starts from a fresh
// CadstarRead, so nothing of an earlier file reaches the next one.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "model/shared_text.h"
#include "readers/scan_cadstar/cadstar_text.h"

class LineReader;
class OutputFile;

namespace cadstar {

enum ArchiveState {
  kNoSection = 0,
  kLibrary = 103,
  kComponents = 120,
  kTechnology = 130,
  kLayers = 132,
  kNets = 136,
  kCodeDefs = 139,
  kParts = 140,
  kLayout = 141,
  kSymbols = 144,
};

struct CadstarRead {
  CadstarRead(LineReader& lines, OutputFile& trace) : Lines(lines), Trace(trace) {}
  LineReader& Lines;
  OutputFile& Trace;
  int ReaderState = kNoSection;
  int CurrentComponentNumber = 0;
  bool RecordCutOff = false;  // a record ran to the end of the input

  // Registers of the record in hand. Every pad and outline line of a
  // definition takes its name and pattern: they are shared texts, hashed
  // once for the record that sets them, not once for each pad or corner.
  std::string CurrentDesignator;
  SharedText CurrentPattern;
  std::string CurrentComment;
  std::string CurrentLayer;
  SharedText CurrentLibraryRef;
  std::string CurrentPartName;
  // The part of the latest COMP record, which the records after it turn and
  // mirror; none when that record placed no part.
  T_Component* LastComp = nullptr;

  // Pad codes of the code definitions; the size of the last pad shape read
  // decides whether a drill makes the pad code through-hole.
  std::vector<T_PadStack> PadStackList;
  float FirstPadSizeX = 0, FirstPadSizeY = 0;
  std::string CodeLayer;

  // Symbol definitions, their pads and outline segments in definition
  // coordinates (LibraryRef names the definition).
  std::vector<T_SymDef> SymDefList;
  std::vector<T_Pad> LibraryPads;
  std::vector<T_Track> LibraryTracks;

  std::vector<T_Part> PartList;

  OutlineExtent Extent;
};

// The current line is the whole line as read (carriage returns removed).
// The code-definition, library, component and symbol handlers read the rest
// of a record that goes on over further lines themselves.
void ReadCadstarLayerLine(CadstarRead& read, const std::string& line);
void ReadCadstarTechnologyLine(CadstarRead& read, const std::string& line);
void ReadCadstarCodeDefsRecord(CadstarRead& read, const std::string& line);
void ReadCadstarLibraryLine(CadstarRead& read, const std::string& line);
void ReadCadstarPartsLine(CadstarRead& read, const std::string& line);
void ReadCadstarLayoutLine(CadstarRead& read, const std::string& line);
void ReadCadstarComponentLine(CadstarRead& read, const std::string& line);
void ReadCadstarSymbolRecord(CadstarRead& read, const std::string& line);

// After the last line: footprint names, values, pad codes, and the pads and
// outlines of each component's symbol definition placed at it; then the
// board finished.
void AssembleCadstarBoard(CadstarRead& read);

}  // namespace cadstar
