// What one read of a CADIF file (".PAF") keeps while it goes through the
// file: the record state, the parts and packages met so far and the
// registers of the record in hand. Every read starts from a fresh CadifRead,
// so nothing of an earlier file reaches the next one.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "readers/scan_cadstar/cadstar_text.h"

class LineReader;
class OutputFile;

namespace cadstar {

enum CadifState {
  kCadifIdle = 0,
  kCadifPanel = 106,
  kCadifComponent = 120,
  kCadifPackage = 129,
  kCadifTechnology = 130,
  kCadifZone = 132,
  kCadifArea = 134,
  kCadifPart = 140,
};

struct CadifRead {
  CadifRead(LineReader& lines, OutputFile& trace) : Lines(lines), Trace(trace) {}
  LineReader& Lines;
  OutputFile& Trace;
  int ReaderState = kCadifIdle;
  int CurrentComponentNumber = 0;
  bool RecordCutOff = false;  // a record ran to the end of the input

  // The part registers as the part record read last left them (area and
  // package records log them at "detailName").
  std::string CurrentPartName;
  std::string CurrentComment;

  std::vector<T_Part> PartList;
  std::vector<T_Package> PackageList;

  OutlineExtent Extent;
};

// Each gets the record's first line, gathers the record to its closing
// bracket and reads it keyword by keyword.
void ReadCadifComponentRecord(CadifRead& read, const std::string& line);
void ReadCadifPartRecord(CadifRead& read, const std::string& line);
void ReadCadifPackageRecord(CadifRead& read, const std::string& line);
void ReadCadifAreaLine(CadifRead& read, const std::string& line);

}  // namespace cadstar
