#include "model/format_detection.h"

#include "model/ascii_text.h"
#include "model/text_file.h"

namespace {

bool Has(const std::string& line, std::string_view literal) { return line.find(literal) != std::string::npos; }

// The start of a compound document (the container of Altium binary files
// and Access databases). Line 1 of such a file, read in text mode, stops at
// the signature's Ctrl-Z byte, so line 1 is looked for inside the signature.
constexpr char kCompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

const char* const kNotRead = "Wrong file..we can't process this";

// An Eagle XML board, as Eagle writes it and as XML tools write it again:
// after a byte-order mark its text begins with an XML declaration in either
// quoting and any layout (Python's ElementTree and lxml write single quotes;
// ElementTree leaves the declaration out by default), with its document
// type or with its root tag. Blanks, comments and processing instructions
// may stand before them, any number of any length: lxml writes a comment
// kept from the source before the root ("<!-- ... --><eagle ...>", no
// declaration), and before, a board whose prolog ran past the three probe
// lines went to the binary reader and nothing was written. The prolog is
// read once, as far as it runs, in the file's own bytes: a binary board
// begins with a record type byte (0x10), never with a blank or '<', and is
// told at its first byte however large it is.
bool BeginsAsEagleXml(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  auto begins_with_name = [&text](std::string_view name) {
    if (!text.starts_with(name) || text.size() == name.size()) return false;
    const char after = text[name.size()];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '[';
  };
  for (;;) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    size_t end = std::string_view::npos;
    if (text.starts_with("<!--")) {
      end = text.find("-->", 4);
      if (end != std::string_view::npos) end += 3;
    } else if (text.starts_with("<?") && !begins_with_name("<?xml")) {
      end = text.find("?>", 2);
      if (end != std::string_view::npos) end += 2;
    } else {
      break;
    }
    // A comment or instruction that never ends leaves no root to find.
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end);
  }
  return begins_with_name("<?xml") || begins_with_name("<!DOCTYPE eagle") || begins_with_name("<eagle");
}

}  // namespace

ProbeLines ReadProbeLines(std::string_view bytes) {
  // The three lines take at most 416 bytes (CR LF pairs included): a
  // Ctrl-Z further on cannot end them, and a board of hundreds of
  // megabytes is not scanned for one.
  // Cut here, not by TextModeView: a probe is no reader's walk, and a
  // binary file is read past any Ctrl-Z among its first bytes.
  std::string_view text = WithoutByteOrderMark(bytes.substr(0, 512));
  text = text.substr(0, text.find('\x1a'));
  size_t pos = 0;
  auto next_line = [&](size_t limit) {
    std::string line;
    while (pos < text.size() && line.size() + 1 < limit) {
      if (text[pos] == '\r' || text[pos] == '\n') {
        // Any line end (CR LF, CR alone, ...) reads as the LF it stands for.
        pos = FindLineEnd(text, pos).next;
        line.push_back('\n');
        break;
      }
      line.push_back(text[pos++]);
    }
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) line.resize(nul);
    return line;
  };
  ProbeLines lines;
  lines.Line1 = next_line(220);
  lines.Line2 = next_line(98);
  lines.Line3 = next_line(98);
  return lines;
}

std::string UpperCaseExtension(const std::string& extension) { return UpperText(extension); }

const std::vector<FormatBranch>& DetectionTable() {
  using In = const DetectionInput&;
  using A = BranchAction;
  using F = InputFormat;
  static const std::vector<FormatBranch> table = {
      // A board that begins as Eagle XML is one whatever its comments say:
      // before, a comment holding a comma on line 1 made it an Essemtec
      // board, one holding "PCB FILE 4" an Autotrax file.
      {F::EagleXML, "Eagle XML BRD",
       [](In in) { return Has(in.Extension, "BRD") && BeginsAsEagleXml(in.Bytes); },
       {"Reading Eagle XML BRD file..."}, {}, A::ReadBoard, false, false},
      {F::Protel98Binary, "Protel 98 binary PCB", [](In in) { return Has(in.Lines.Line1, "PCB 3.0 Binary File"); },
       {"Protel 98 Binary file..we can't process this",
        "This file needs to be converted to Protel 98,99,99SE ASCII Format for successful file reading"},
       {}, A::Refuse, false, false},
      {F::Autotrax, "Autotrax",
       [](In in) { return Has(in.Lines.Line1, "PCB FILE 4") || Has(in.Lines.Line1, "PCB FILE 5"); },
       {"scanning Autotrax file..."}, {}, A::ReadBoard, false, false},
      {F::Tango, "Tango PCB", [](In in) { return Has(in.Lines.Line1, ";Tango-PCB PLUS V2"); },
       {"scanning Tango file..."}, {}, A::ReadBoard, false, false},
      {F::Protel2, "Protel 2.7 PCB", [](In in) { return Has(in.Lines.Line1, "PCB FILE 6"); },
       {"scanning Protel 2.7 file..."}, {}, A::ReadBoard, false, true},
      {F::PcadPCB, "P-CAD PCB",
       [](In in) { return Has(in.Lines.Line1, "ACCEL_ASCII") && Has(in.Extension, "PCB"); },
       {"scanning P-CAD PCB file...", "VOROzuvav only partially working...", "Some centrepoints not correct...",
        "Send any misread files to the author to help with debugging"},
       {}, A::ReadBoard, false, false},
      {F::GenCAD, "GenCAD", [](In in) { return Has(in.Lines.Line2, "GENCAD") && Has(in.Extension, ".CAD"); },
       {"GENCAD 1.4 ASCII file reader in development!...",
        "Layer separation via Select Component Type to Process not working...",
        "Multilayer Pads, Mirrorx and Flip not working..."},
       {}, A::ReadBoard, false, false},
      {F::CadstarCPA, "CADSTAR CPA",
       [](In in) { return Has(in.Lines.Line2, "CADSTAR") && Has(in.Extension, ".CPA"); },
       {"CADSTAR CPA ASCII file reader in development!...", "VOROzuvav only partially working..."}, {},
       A::ReadBoard, false, false},
      {F::CadstarCSA, "CADSTAR CSA schematic",
       [](In in) { return Has(in.Lines.Line2, "CADSTAR") && Has(in.Extension, ".CSA"); },
       {"CADSTAR CSA ASCII file reader in development!...", "VOROzuvav only partially working..."}, {},
       A::ReadSchematic, false, false},
      {F::CadstarPAF, "CADSTAR PAF (CADIF)",
       [](In in) { return Has(in.Lines.Line2, "CADIF") && Has(in.Extension, ".PAF"); },
       {"CADSTAR PAF (CADIF) ASCII file reader in development!...", "VOROzuvav only partially working..."}, {},
       A::ReadBoard, false, false},
      // gEDA and OrCAD MAX files are recognised but not read; the run stops
      // after saying so instead of writing empty outputs and "Success".
      {F::GedaPCB, "gEDA PCB",
       [](In in) { return Has(in.Lines.Line1, "# release: pcb") && Has(in.Extension, "PCB"); },
       {"scanning gEDA PCB file...", "Just not happening at this time.."}, {}, A::NothingToRead, false, false},
      {F::AltiumBinary, "Altium Designer binary PCB",
       [](In in) {
         return std::string_view(kCompoundSignature).find(in.Lines.Line1) != std::string_view::npos &&
                Has(in.Extension, "PCBDOC");
       },
       {"Altium Designer Binary file..we can't process this",
        "This file needs to be converted to Altium Designer ASCII Format for successful file reading"},
       {}, A::Refuse, false, false},
      {F::KicadSchematicV1, "KiCad EESchema",
       [](In in) { return Has(in.Lines.Line1, "EESchema Schematic File Version 1"); },
       {"scanning Kicad EESchema file..."}, {}, A::ReadSchematic, true, false},
      {F::KicadSchematicV2, "KiCad EESchema version 2",
       [](In in) { return Has(in.Lines.Line1, "EESchema Schematic File Version 2"); },
       {"Kicad EESchema File Version 2 in Development...", "Not ready yet........"}, {}, A::ReadSchematic, true,
       false},
      // Altium ASCII schematics begin "|HEADER=Protel for Windows - Schematic
      // Capture Ascii File Version 5.0", so their marker is tested before the
      // Protel schematic's "Protel for Windows"; otherwise the Protel branch
      // would take them.
      {F::AltiumSchematic, "Altium Designer schematic",
       [](In in) { return Has(in.Lines.Line1, "|HEADER=Protel for "); },
       {"scanning Altium Designer Schematic file..."}, {}, A::ReadSchematic, true, false},
      // A binary Protel schematic says so within the first 79 characters.
      {F::ProtelSchematicBinary, "Protel 98 binary schematic",
       [](In in) {
         return Has(in.Lines.Line1, "Protel for Windows") &&
                Has(in.Lines.Line1.substr(0, 79), "Schematic Capture Binary File");
       },
       {"Protel98 Schematic Binary file..we can't process this",
        "you need to convert to  98,99,99SE,or AD ASCII Formats"},
       {}, A::Refuse, false, false},
      {F::ProtelSchematic, "Protel 98 schematic", [](In in) { return Has(in.Lines.Line1, "Protel for Windows"); },
       {"scanning Protel98 Schematic file..."}, {}, A::ReadSchematic, true, false},
      {F::Protel98PCB, "Protel 98 PCB", [](In in) { return Has(in.Lines.Line1, "|RECORD=Board|FILEN"); },
       {"scanning Protel98 file..."}, {}, A::ReadBoard, false, true},
      {F::AltiumPCB, "Altium Designer PCB", [](In in) { return Has(in.Lines.Line1, "|RECORD=Board|SELEC"); },
       {"scanning Altium Designer file..."}, {}, A::ReadBoard, false, true},
      {F::ProtelPIK, "Protel PIK",
       [](In in) { return Has(in.Lines.Line1, "Designator") && Has(in.Extension, "PIK"); },
       {"scanning Protel PIK file..."}, {}, A::ReadBoard, false, false},
      {F::GenericCSV, "PCB CSV",
       [](In in) {
         const std::string upper = UpperText(in.Lines.Line1);
         return (Has(upper, "DESIGNATOR") || Has(upper, "REFDES")) && Has(in.Extension, "CSV");
       },
       {"scanning Generic PCB CSV file..."}, {}, A::ReadBoard, false, false},
      {F::VisualPlaceCSV, "VisualPlace CSV",
       [](In in) { return Has(in.Lines.Line1, "Created by VisualPlace") && Has(in.Extension, "CSV"); },
       {"scanning VisualPlace PCB CSV file..."}, {}, A::ReadBoard, false, false},
      {F::EssemtecBRD, "Essemtec BRD", [](In in) { return Has(in.Lines.Line1, ",") && Has(in.Extension, "BRD"); },
       {"scanning Essemtec BRD file..."}, {}, A::ReadBoard, false, false},
      {F::KicadBRD, "KiCad BRD",
       [](In in) { return Has(in.Lines.Line1, "PCBNEW-BOARD Version") && Has(in.Extension, "BRD"); },
       {"scanning Kicad BRD file..."}, {}, A::ReadBoard, false, false},
      {F::KicadPCB, "KiCad PCB", [](In in) { return Has(in.Lines.Line1, "kicad_pcb"); },
       {"scanning Kicad PCB file..."}, {}, A::ReadBoard, false, false},
      {F::PadsASCII, "PADS ASCII",
       [](In in) { return Has(in.Lines.Line1, "!PADS-POWERPCB") && Has(in.Extension, "ASC"); },
       {"PADS ASCII 2005 file in development!..."}, {}, A::ReadBoard, false, false},
      {F::OrcadMIN, "OrCAD MIN",
       [](In in) {
         return Has(in.Lines.Line1, "MIN") && Has(in.Lines.Line2, "Version") && Has(in.Lines.Line3, "MajorRev") &&
                Has(in.Extension, "MIN");
       },
       {"ORCAD ASCII MIN file in development!...", "Centrepoints not correct yet..."}, {}, A::ReadBoard, false,
       false},
      {F::OrcadMAX, "OrCAD MAX", [](In in) { return Has(in.Extension, "MAX"); },
       {"ORCAD binary MAX file in development!...", "Not ready for Show Time!..."}, {}, A::NothingToRead, false,
       false},
      {F::EagleBinary, "Eagle binary BRD", [](In in) { return Has(in.Extension, "BRD"); }, {},
       {"Comment field is proving hard to read on all versions correctly...",
        "You are better off using Eagle XML BRD file..."},
       A::ReadBoard, false, false},
      {F::AccessDatabase, "Access database",
       [](In in) {
         return (Has(in.Lines.Line1, "Standard Jet DB") || Has(in.Lines.Line1, "Standard ACE Jet DB")) &&
                Has(in.Extension, "MDB");
       },
       {"We don't read Microsoft Access files yet!!!"}, {}, A::Refuse, false, false},
      {F::Unknown, "unknown", [](In) { return true; },
       {kNotRead, "This software only accepts Protel Autotrax,98,99,99SE,PIK ASCII Formats",
        "Altium Designer ASCIII PCBDOC, SCHDOC Formats", "Cadstar ASCII CPA, CSA ,PAF (CADIF)(in development) Formats",
        "Eagle binary and XML BRD, Essemtec Binary Formats ", "GenCAD rev 1.4 CAD Formats",
        "Kicad ASCII BRD, SCH and kicad_pcb", "ORCAD ASCII MIN and MAX (in development",
        "PADS ASCII (in development)", "PCAD ASCII PCB (in development) Formats", "Tango-PCB ASCII Formats",
        "Several PCB CSV files (see the manual and FAQ's ) "},
       {}, A::Refuse, false, false},
  };
  return table;
}

const FormatBranch& DetectInputFormat(const DetectionInput& input) {
  for (const FormatBranch& branch : DetectionTable())
    if (branch.Matches(input)) return branch;
  return DetectionTable().back();
}
