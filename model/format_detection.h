// Which reader takes an input file: one ordered table of tests on the first
// three lines of the file and its upper-cased extension (the Eagle XML test
// reads the file's prolog, however long). The first test that holds
// decides; each branch carries the lines it logs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The first three lines as a text-mode line read gives them: line 1 at most
// 219 characters, lines 2 and 3 at most 97; a longer line is cut and its
// rest becomes the next line; a line keeps its line end, as a line feed,
// when it fits (CR LF, a lone CR and the other line ends of FindLineEnd read
// as LF); Ctrl-Z ends the text. Each line is then cut at its first NUL.
struct ProbeLines {
  std::string Line1, Line2, Line3;
};
ProbeLines ReadProbeLines(std::string_view bytes);

// The extension with its dot, letters a-z upper-cased.
std::string UpperCaseExtension(const std::string& extension);

enum class InputFormat {
  Protel98Binary,
  Autotrax,
  Tango,
  Protel2,
  PcadPCB,
  GenCAD,
  CadstarCPA,
  CadstarCSA,
  CadstarPAF,
  GedaPCB,
  AltiumBinary,
  KicadSchematicV1,
  KicadSchematicV2,
  ProtelSchematicBinary,
  ProtelSchematic,
  Protel98PCB,
  AltiumPCB,
  AltiumSchematic,
  ProtelPIK,
  GenericCSV,
  VisualPlaceCSV,
  EssemtecBRD,
  KicadBRD,
  KicadPCB,
  PadsASCII,
  OrcadMIN,
  OrcadMAX,
  EagleXML,
  EagleBinary,
  AccessDatabase,
  Unknown,
};

enum class BranchAction {
  Refuse,         // log the lines; the run ends
  NothingToRead,  // a format that is recognised but has no reader: log the lines; the run ends
  ReadBoard,      // log the lines, run the board reader; the run goes on
  ReadSchematic,  // as ReadBoard, for a schematic: the board has no positions
};

struct DetectionInput {
  ProbeLines Lines;
  std::string Extension;  // upper-cased, with its dot
  std::string_view Bytes;  // the whole file, which Lines were read from
};

struct FormatBranch {
  InputFormat Format;
  const char* Name;  // how the log names the format
  bool (*Matches)(const DetectionInput& input);
  std::vector<std::string> LinesBefore;  // logged before the reader runs
  std::vector<std::string> LinesAfter;   // logged after it
  BranchAction Action;
  bool SubSheets;         // a schematic whose sheets name further sheets
  bool FinishBoardRead;   // the Protel-family post-read step follows the reader
};

// The branches in the order they are tested; the last one matches anything.
const std::vector<FormatBranch>& DetectionTable();
const FormatBranch& DetectInputFormat(const DetectionInput& input);
