/*
 * Exercises DetectInputFormat through a helper that builds its input from raw bytes: the probe
 * lines that ReadProbeLines cuts out, the upper-cased extension and the whole text. A table of
 * named cases, run as one parameterized test each, fixes which format each branch picks, including
 * which of two branches that would both match wins. Further tests fix the probe lines' length
 * limits, how the rest of a long line carries over into the next one, and how line ends are read.
 * Others check detection on sample files with and without a UTF-8 byte-order mark, and the refusal
 * lines held by the table's last branch.
 */
#include "model/format_detection.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using F = InputFormat;

// The probe lines and the extension are derived here from the case's own bytes, so a case states
// only bytes and extension, and only the chosen Format is compared.
InputFormat Detect(const std::string& bytes, const std::string& extension) {
  return DetectInputFormat({ReadProbeLines(bytes), UpperCaseExtension(extension), bytes}).Format;
}

// Built with an explicit length because the bytes hold NULs that would otherwise end the literal.
// Paired with .PcbDoc they detect as Altium binary, and with .SchDoc as Unknown.
const std::string kCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0\0\0\0\0", 16);

// One table row: what names the case and its test, bytes is a std::string so embedded NULs
// survive, and want is the expected format.
struct DetectCase {
  const char* what;
  std::string bytes;
  const char* extension;
  InputFormat want;
};

// Several rows fix precedence between overlapping branches. PCB FILE 5 goes to Autotrax before the
// Tango test. A comma in a .brd makes it Essemtec before KiCad. An Altium header that contains the
// Protel schematic text stays Altium. An empty .PcbDoc or .BRD still goes to its binary reader, so
// the file is refused there.
const DetectCase kCases[] = {
    {"Protel 98 binary board", "PCB 3.0 Binary File\r\n", ".PCB", F::Protel98Binary},
    {"Autotrax 4", "PCB FILE 4\r\nCOMP\r\n", ".pcb", F::Autotrax},
    {"PCB FILE 5 is Autotrax, before the Tango test", ";Tango-PCB PLUS V2 PCB FILE 5\n", ".PCB", F::Autotrax},
    {"Tango", ";Tango-PCB PLUS V2.0\n", ".PCB", F::Tango},
    {"Protel 2.7", "PCB FILE 6\n", ".PCB", F::Protel2},
    {"P-CAD, extension in any case", "ACCEL_ASCII \"x.pcb\"\n", ".Pcb", F::PcadPCB},
    {"P-CAD needs a PCB extension", "ACCEL_ASCII \"x.pcb\"\n", ".txt", F::Unknown},
    {"GenCAD on line 2", "$HEADER\nGENCAD 1.4\n", ".cad", F::GenCAD},
    {"GenCAD on line 2 of a CR-only file", "$HEADER\rGENCAD 1.4\r", ".cad", F::GenCAD},
    {"CADSTAR archive", "x\nCADSTARPCB\n", ".cpa", F::CadstarCPA},
    {"CADSTAR schematic", "x\nCADSTARSCM\n", ".csa", F::CadstarCSA},
    {"CADIF", "x\nCADIF 4\n", ".paf", F::CadstarPAF},
    {"gEDA", "# release: pcb 20110918\n", ".pcb", F::GedaPCB},
    {"Altium binary board", kCompound, ".PcbDoc", F::AltiumBinary},
    {"empty .PcbDoc is refused as Altium binary", "", ".PcbDoc", F::AltiumBinary},
    {"compound file with another extension", kCompound, ".SchDoc", F::Unknown},
    {"EESchema 1", "EESchema Schematic File Version 1\n", ".sch", F::KicadSchematicV1},
    {"EESchema 2", "EESchema Schematic File Version 2  date x\n", ".sch", F::KicadSchematicV2},
    {"EESchema 3 and 4 are not read", "EESchema Schematic File Version 3\n", ".sch", F::Unknown},
    {"EESchema 4", "EESchema Schematic File Version 4\nLIBS:x\n", ".sch", F::Unknown},
    {"Protel ASCII schematic", "Protel for Windows - Schematic Capture Ascii File Version 3.0\n", ".sch",
     F::ProtelSchematic},
    {"Protel binary schematic", "Protel for Windows - Schematic Capture Binary File Version 1.2 - 2.0\n", ".sch",
     F::ProtelSchematicBinary},
    {"binary marker beyond 79 characters is not seen",
     "Protel for Windows" + std::string(70, ' ') + "Schematic Capture Binary File\n", ".sch", F::ProtelSchematic},
    {"Altium schematic before the Protel schematic",
     "|HEADER=Protel for Windows - Schematic Capture Ascii File Version 5.0|WEIGHT=1\n", ".SchDoc",
     F::AltiumSchematic},
    {"Protel 98 board", "|RECORD=Board|FILENAME=C:\\x.pcb|VERSION=3.00\n", ".PCB", F::Protel98PCB},
    {"Altium board", "|RECORD=Board|SELECTION=FALSE|VERSION=5.00\n", ".PcbDoc", F::AltiumPCB},
    {"PIK", "Designator Footprint Mid X\n", ".pik", F::ProtelPIK},
    {"PIK test is case-sensitive", "designator footprint\n", ".PIK", F::Unknown},
    {"generic CSV in lower case", "designator,x,y\n", ".csv", F::GenericCSV},
    {"generic CSV with RefDes", "RefDes;X;Y\n", ".CSV", F::GenericCSV},
    {"VisualPlace CSV", "Created by VisualPlace 1.0\n", ".csv", F::VisualPlaceCSV},
    {"comma in a .brd is Essemtec, before KiCad", "PCBNEW-BOARD Version 1, date\n", ".brd", F::EssemtecBRD},
    {"KiCad legacy board", "PCBNEW-BOARD Version 1 date Thu\n", ".brd", F::KicadBRD},
    {"kicad_pcb whatever the extension", "(kicad_pcb (version 20221018)\n", ".txt", F::KicadPCB},
    {"kicad_pcb beyond 219 characters is not line 1", std::string(219, ' ') + "(kicad_pcb\n", ".kicad_pcb",
     F::Unknown},
    {"PADS", "!PADS-POWERPCB-V9.5-BASIC!\r\n", ".asc", F::PadsASCII},
    {"OrCAD MIN", "MIN file\nVersion 1\nMajorRev 2\n", ".min", F::OrcadMIN},
    {"OrCAD MIN needs MajorRev on line 3", "MIN file\nVersion 1\nMinorRev 2\n", ".min", F::Unknown},
    {"OrCAD MAX", "anything\n", ".max", F::OrcadMAX},
    {"Eagle XML", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", ".brd", F::EagleXML},
    // As XML tools write Eagle boards again. Before, each went to the binary
    // reader and was refused with "the file ends early".
    {"Eagle XML declared in single quotes", "<?xml version='1.0' encoding='utf-8'?>\n<eagle>\n", ".brd", F::EagleXML},
    {"Eagle XML declaration over lines", "<?xml\n  version=\"1.0\"\n  encoding=\"utf-8\"?>\n", ".brd", F::EagleXML},
    {"Eagle XML after a byte-order mark and blank lines", "\xEF\xBB\xBF\n \r\n<?xml version=\"1.0\"?>\n", ".brd",
     F::EagleXML},
    {"Eagle XML without a declaration", "<eagle version=\"9.6.2\">\n<drawing>\n", ".brd", F::EagleXML},
    {"Eagle XML begun by its document type", "<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n<eagle>\n", ".brd", F::EagleXML},
    // Comments, instructions and blank lines before the declaration or the
    // root, however many and long; before, only the three probe lines were
    // looked at, and a comment holding a comma made the board an Essemtec one.
    {"Eagle XML begun by a comment, as lxml writes it", "<!-- made by a script, 2024 --><eagle version=\"6.5.0\">\n",
     ".brd", F::EagleXML},
    {"Eagle XML root after ten blank lines", std::string(10, '\n') + "<eagle version=\"9.6.2\">\n", ".brd",
     F::EagleXML},
    {"Eagle XML declaration after three blank lines", "\n\r\n\n<?xml version=\"1.0\"?>\n", ".brd", F::EagleXML},
    {"Eagle XML after instructions and comments past the probe lines",
     "<?xml-stylesheet href=\"a.xsl\"?>\n<!-- " + std::string(5000, 'x') + " -->\n<!-- PCB FILE 4 -->\n"
     "<!DOCTYPE eagle SYSTEM \"eagle.dtd\">\n",
     ".brd", F::EagleXML},
    {"a comment that never ends", "<!-- <eagle version=\"6.5.0\">\n", ".brd", F::EagleBinary},
    {"XML of another kind after a comment", "<!-- x --><board>\n", ".brd", F::EagleBinary},
    {"a binary board whose bytes hold the root tag", std::string("\x10\0\0\0<eagle>\n", 12), ".brd",
     F::EagleBinary},
    {"a word that only begins like the root tag", "<eagles>\n", ".brd", F::EagleBinary},
    {"Eagle binary", std::string("\x10\x80L\0", 4), ".brd", F::EagleBinary},
    {"empty .brd goes to the Eagle binary reader", "", ".BRD", F::EagleBinary},
    {"Access database", "Standard Jet DB\n", ".mdb", F::AccessDatabase},
    {"Access ACE database", "Standard ACE Jet DB\n", ".MDB", F::AccessDatabase},
    {"Access file whose line 1 stops at a NUL", std::string("\0\1\0\0Standard Jet DB", 19), ".mdb", F::Unknown},
    {"Ctrl-Z ends the text", "\x1A" "kicad_pcb\n", ".txt", F::Unknown},
    {"empty file, other extension", "", ".txt", F::Unknown},
    {"no extension", "hello\n", "", F::Unknown},
};

// Makes gtest print a failing parameter by its description instead of as a dump of the struct's
// bytes.
void PrintTo(const DetectCase& c, std::ostream* out) { *out << c.what; }

class DetectionBranches : public testing::TestWithParam<DetectCase> {};

}  // namespace

// Both formats are compared as their int values.
TEST_P(DetectionBranches, PicksTheBranch) {
  const DetectCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(Detect(c.bytes, c.extension)), static_cast<int>(c.want)) << c.what;
}

// Each case becomes its own test, named from its description through TestNameFrom, so every what
// string must give a distinct name.
INSTANTIATE_TEST_SUITE_P(Branches, DetectionBranches, testing::ValuesIn(kCases),
                         [](const auto& info) { return TestNameFrom(info.param.what); });

TEST(ProbeLines, LimitsCarryOverAndLineEnds) {
  const std::string long1(250, 'a');
  ProbeLines lines = ReadProbeLines(long1 + "\r\nsecond\r\nthird");
  // Line1 keeps at most 219 characters. The other 31 of the 250 are not dropped but begin Line2,
  // which ends at the CR LF read as LF, so the real second line moves to Line3.
  EXPECT_EQ(lines.Line1, std::string(219, 'a'));
  EXPECT_EQ(lines.Line2, std::string(31, 'a') + "\n");
  EXPECT_EQ(lines.Line3, "second\n");

  lines = ReadProbeLines("one\n" + std::string(120, 'b') + "\n");
  EXPECT_EQ(lines.Line1, "one\n");
  // Line2 stops at 97 characters; the other 120 - 97 = 23 carry into Line3, followed by the LF.
  EXPECT_EQ(lines.Line2, std::string(97, 'b'));
  EXPECT_EQ(lines.Line3, std::string(23, 'b') + "\n");

  // Every line end reads as LF: a CR alone, a CR LF, a CR CR LF.
  lines = ReadProbeLines("one\rtwo\r\nthree\r\r\nfour");
  // A CR CR LF counts as one line end, so Line3 is "three" with a single LF.
  EXPECT_EQ(lines.Line1, "one\n");
  EXPECT_EQ(lines.Line2, "two\n");
  EXPECT_EQ(lines.Line3, "three\n");

  // A NUL ends the line without adding an LF, and the rest of that line ("cd") is skipped, so
  // Line2 starts after the LF and Line3 is empty because the input has ended.
  lines = ReadProbeLines(std::string("ab\0cd\nx", 7));
  EXPECT_EQ(lines.Line1, "ab");
  EXPECT_EQ(lines.Line2, "x");
  EXPECT_EQ(lines.Line3, "");
}

TEST(ProbeLines, ExtensionUpperCasesLettersOnly) {
  EXPECT_EQ(UpperCaseExtension(".PcbDoc"), ".PCBDOC");
  // Only letters are raised; the byte 0xE9, the underscore and the digit pass through unchanged.
  EXPECT_EQ(UpperCaseExtension(".k\xE9_1"), ".K\xE9_1");
}

// The first lines of real files of every format we have samples of, as
// written and after a UTF-8 byte-order mark.
TEST(Detection, RealFiles) {
  // The last sample is expected to be Unknown: no branch accepts that text file.
  const std::pair<const char*, InputFormat> files[] = {
      {"autotrax/melody.pcb", F::Autotrax},
      {"eagle-binary/Adafruit_BMP085.brd", F::EagleBinary},
      {"eagle-xml/Adafruit_AHT20.brd", F::EagleXML},
      {"eeschema-sch/broccoli.sch", F::KicadSchematicV2},
      {"gencad-kicad9-export/fomu-pvt.cad", F::GenCAD},
      {"kicad-legacy-brd/broccoli.brd", F::KicadBRD},
      {"kicad-legacy-brd/MYRIAD_RF.brd", F::KicadBRD},
      {"kicad-pcb/ESP32-C6-DevKit-Lipo_Rev_A.kicad_pcb", F::KicadPCB},
      {"pads-ascii/TMS1mmX19CarrierPADS9.5.asc", F::PadsASCII},
      {"altium-sch-ascii/ASCII_04_LMS7002M_Misc.SchDoc", F::AltiumSchematic},
      {"pnp-csv/tomu-pnp.csv", F::GenericCSV},
      {"altium-pickplace-txt/Pick_Place_for_KVision_PCB_V1I1.txt", F::Unknown},
  };
  for (const auto& [file, want] : files) {
    std::string copy = file;
    // Samples are stored in one folder, with the first slash replaced by two underscores, so
    // autotrax/melody.pcb is read as detection/autotrax__melody.pcb.
    copy.replace(copy.find('/'), 1, "__");
    const std::string path = TestDataPath("detection/" + copy);
    const std::string bytes = ReadFile(path);
    // An empty read would mean a missing sample, which some branches would still classify, so the
    // test stops here rather than check an empty input.
    ASSERT_FALSE(bytes.empty()) << path;
    // The extension runs from the last dot, in the sample's own case; the helper upper-cases it.
    const std::string extension = path.substr(path.rfind('.'));
    EXPECT_EQ(static_cast<int>(Detect(bytes, extension)), static_cast<int>(want)) << file;
    // A leading UTF-8 byte-order mark must not change any sample's result.
    EXPECT_EQ(static_cast<int>(Detect("\xEF\xBB\xBF" + bytes, extension)), static_cast<int>(want))
        << file << " after a UTF-8 byte-order mark";
  }
}

TEST(Detection, RefusedFileLinesAndLastBranch) {
  // The table's last entry is the fallback branch, whose LinesBefore hold the text kept for a
  // refused file.
  const FormatBranch& unknown = DetectionTable().back();
  EXPECT_EQ(unknown.Format, F::Unknown);
  // Asserting the count first keeps index 4 and back() within range.
  ASSERT_EQ(unknown.LinesBefore.size(), 12u);
  EXPECT_EQ(unknown.LinesBefore.front(), "Wrong file..we can't process this");
  EXPECT_EQ(unknown.LinesBefore[4], "Eagle binary and XML BRD, Essemtec Binary Formats ");
  EXPECT_EQ(unknown.LinesBefore.back(), "Several PCB CSV files (see the manual and FAQ's ) ");
}
