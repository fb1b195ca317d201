// The Eagle XML board reader's state during one read and its section
// handlers. The reader meets the file in the pieces of the layout Eagle
// writes (one tag per line, eagle_xml_pieces.h): the first word of a piece
// may change the section, and every piece goes to the handler of the
// section it stands in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "model/shared_text.h"
#include "readers/scan_eagle/eagle_placement.h"

class OutputFile;

// Section codes of the reader; only four sections have a handler.
enum EagleXmlSection {
  kEagleNone = 0,
  kEagleElements = 120,
  kEagleLayers = 132,
  kEagleBoard = 134,
  kEagleSignal = 135,
  kEaglePackages = 142,
  kEagleLibrary = 146,
};

struct EagleXmlRead {
  explicit EagleXmlRead(OutputFile& trace_file) : trace(trace_file) {}

  OutputFile& trace;
  int ReaderSection = kEagleNone;
  int LineNumber = 0;  // the line the piece at hand starts on
  // Shared once per library and package: each of the package's records
  // takes them without copying or hashing them again, however long.
  SharedText Library;  // key of the library whose packages are read
  SharedText PackageName;  // the package whose lines are read
  T_E_PackageOutline PackageOutline;
  std::vector<T_Corner> OutlineBulges;  // where the outline's arcs bulge
};

// One piece of the file as the handlers get it: views of the file (or of
// the piece's mended copy), valid while the piece is at hand.
struct EagleXmlPiece {
  std::string_view line;  // the whole piece
  std::string_view word;  // its first word ("<wire", "</package>")
  std::string_view rest;  // what follows that word, from the blank after it
};

// Packages: footprint geometry into the package lists, in package
// coordinates, tagged with library and package.
void ReadEaglePackageLine(EagleXmlRead& read, const EagleXmlPiece& piece);
// Elements: one component per "<element" line.
void ReadEagleElementLine(EagleXmlRead& read, const EagleXmlPiece& piece);
// The board drawing: outline wires, circles and holes.
void ReadEaglePlainLine(EagleXmlRead& read, const EagleXmlPiece& piece);
// Signals: recognised, nothing kept.
void ReadEagleSignalLine(EagleXmlRead& read, const EagleXmlPiece& piece);

// The key under which a library's packages are found: its name and, for
// Eagle 9's managed libraries, its URN (two libraries may share a name).
std::string EagleLibraryKey(const std::string& name, const std::string& urn);
