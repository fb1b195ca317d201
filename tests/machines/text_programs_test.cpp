// The text machine programs of the smaller makers, side by side: the
// reference board byte for byte, the row vectors of their formats, boards
// with nothing to place, an output that cannot be opened and board texts
// that carry a row's own separator.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "machines/machine_test_support.h"
#include "machines/access/access_writer.h"
#include "machines/aps/aps_writer.h"
#include "machines/charmhigh/charmhigh_writers.h"
#include "machines/europlacer/europlacer_writer.h"
#include "machines/fabmaster/fabmaster_writer.h"
#include "machines/juki/fx3_xml_writer.h"
#include "machines/flexprog/flexprog_writers.h"
#include "machines/marantz/marantz_writer.h"
#include "machines/mirae/mirae_writer.h"
#include "machines/mpi/mpi_sb0_writer.h"
#include "machines/mydata/mydata_writers.h"
#include "machines/sanyo/sanyo_writers.h"
#include "machines/siemens/siemens_writer.h"
#include "machines/unicam/unicam_writer.h"
#include "machines/versatronics/versatronics_writer.h"
#include "machines/yestech/yestech_writer.h"
#include "outputs/dispatcher.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

using Writer = void (*)(TStringGrid*);

// Returns n spaces, so fixed-width padding in expected lines can be spelled out by count.
std::string Blanks(int n) { return std::string(n, ' '); }

// One row per text writer: a display name for traces, the function, and golden paths resolved
// through MachineGolden for each file the writer makes from the reference board.
struct TextWriter {
  const char* name;
  Writer write;
  const char* golden;         // the program (Edit2)
  const char* second_golden;  // the second file (Edit3), where there is one
  // This path is relative to the scratch folder; in the table only APS Novastar sets one, an SQL
  // file next to the board input.
  const char* side_file = nullptr;  // a file the writer names beside the input
  const char* side_golden = nullptr;
};

// The writers run by ReferenceBoardFiles, ProgramThatCannotBeOpened and ExtremeBoards. The two
// CharmHigh models share one golden, so both must write the same bytes for the reference board.
const TextWriter kWriters[] = {
    {"UNICAM", WriteUnicam, "unicam/reference.txt", nullptr},
    {"Marantz", WriteMarantzNCD, "marantz/reference.NCD", nullptr},
    {"Europlacer", WriteEuroplacerASCII, "europlacer/reference.dp", nullptr},
    {"Mirae", WriteMiraePRG, "mirae/reference.PRG", nullptr},
    {"CharmHigh T36VA", WriteCharmHighT36VA, "charmhigh/reference.DPV", nullptr},
    {"CharmHigh T530P4", WriteCharmHighT530P4, "charmhigh/reference.DPV", nullptr},
    {"TCM3000Z", WriteSanyoTCM3000Z, "sanyo/tcm3000z.NCZ", nullptr},
    {"TCM3500Z", WriteSanyoTCM3500Z, "sanyo/tcm3500z.NCZ", nullptr},
    {"HSP4797", WriteSanyoHSP4797, "sanyo/hsp4797.pca", nullptr},
    {"HSP4785", WriteUniversalHSP4785, "sanyo/hsp4785.pca", nullptr},
    {"TpSys 2.6.5", WriteMyDataTpSys265, "mydata/tpsys265.PCB", "mydata/tpsys265.CMP"},
    {"TpSys 2.7", WriteMyDataTpSys27, "mydata/tpsys27.BRD", nullptr},
    {"Siplace", WriteSiemensSiplaceNC, "siemens/reference.NC", nullptr},
    {"APS Novastar", WriteAPSNovastarPRG, "aps/reference.PRG", nullptr, "board.SQL", "aps/reference.SQL"},
    {"Access SQL", WriteAccessSQL, "access/reference.SQL", nullptr},
    {"Fabmaster", WriteFabmasterFATF, "fabmaster/reference.FAB", nullptr},
    {"FlexProg 470", WriteFlexProg470, "flexprog/reference470.CAD", nullptr},
    {"FlexProg 560", WriteFlexProg560, "flexprog/reference560.CAD", nullptr},
    {"FlexProg 570", WriteFlexProg570, "flexprog/reference570.CAD", nullptr},
    {"FlexProg 620", WriteFlexProg620, "flexprog/reference620.CAD", nullptr},
    {"FlexProg 800", WriteFlexProg800, "flexprog/reference800.CAD", nullptr},
    {"FlexProg PNP", WriteFlexProgPNP, "flexprog/reference.PNP", nullptr},
    {"Versatronics", WriteVersatronicsTFR, "versatronics/reference.TFR", nullptr},
    {"YesTech", WriteYesTechCSV, "yestech/reference.CSV", nullptr},
    {"MPI sb0", WriteMPISB0, "mpi/reference.sb0", nullptr},
    {"Juki FX-3 XML", WriteJukiXML, "juki/reference/fx3.x01", nullptr},
};

class TextProgramsTest : public MachineWriterTest {
 protected:
  // Deletes every scratch entry except the board.PCB input, folders left by earlier cases
  // included, so Exists and Output see only what the next writer makes.
  void RemoveOutputs() {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
      if (entry.path().filename() != "board.PCB") std::filesystem::remove_all(entry.path());
  }
  // Counts log lines that begin with "warning: "; a line that mentions a warning anywhere else is
  // not counted.
  long WarningCount() {
    const auto log = LogLines();
    return std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("warning: ", 0) == 0; });
  }
};

TEST_F(TextProgramsTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  // Each writer sees the panel record as the board left it, not as the
  // writer before it filled it.
  const T_PanelSettings panel = PanelSettings;
  for (const TextWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    RemoveOutputs();
    // Restoring the saved copy before each writer keeps every golden independent of its writer's
    // place in the table.
    PanelSettings = panel;
    writer.write(nullptr);
    EXPECT_EQ(Output("program.POS"), MachineGolden(writer.golden));
    // setup.SET is compared only for writers that have a second golden.
    if (writer.second_golden) {
      EXPECT_EQ(Output("setup.SET"), MachineGolden(writer.second_golden));
    }
    if (writer.side_file) {
      EXPECT_EQ(Output(writer.side_file), MachineGolden(writer.side_golden));
    }
    // The reference board must be written without a single warning in every format.
    EXPECT_EQ(WarningCount(), 0);
  }
}

// An Edit2 that cannot be opened: the one failure line, no status, and no
// second file touched.
TEST_F(TextProgramsTest, ProgramThatCannotBeOpened) {
  AddReferenceBoard();
  // Both an empty path and a path inside a missing folder must fail to open.
  for (const std::string& path : {std::string(), ScratchFile("missing/program.POS")}) {
    for (const TextWriter& writer : kWriters) {
      SCOPED_TRACE(std::string(writer.name) + " " + path);
      RemoveOutputs();
      // The log and the status are reset so that the single line and the empty status belong to
      // this writer alone.
      Form1->Memo1->Lines.Clear();
      Form1->StatusBar1->SetSimpleText("");
      Form1->Edit2->SetText(path);
      writer.write(nullptr);
      // The failure must be the only line, so no progress message is logged before the open
      // attempt.
      ASSERT_EQ(LogLines().size(), 1u);
      EXPECT_THAT(LogLines()[0], StartsWith("cannot open file " + path));
      EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
      // After the program fails, no second file and no side file may be created.
      EXPECT_FALSE(Exists("setup.SET"));
      if (writer.side_file) {
        EXPECT_FALSE(Exists(writer.side_file));
      }
    }
  }
}

// Nothing to place: a through-hole part and a part that is not fitted.
TEST_F(TextProgramsTest, BoardWithNothingToPlace) {
  // J1 is through-hole and U1 carries the value NF, so neither becomes a placement; each check
  // pins the shape of a file with an empty list.
  AddParts({{"J1", "CONN", "HDR3", 10, 10, 0, 1, true}, {"U1", "NF", "SO8", 20, 20, 0, 2}});
  const struct {
    Writer write;
    std::function<void(const std::string&)> check;
  } cases[] = {
      {WriteUnicam,
       [](const std::string& file) {
         // UNICAM keeps all ten of its line breaks and ends on the second fiducial line at zero.
         EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 10);
         EXPECT_THAT(file, testing::EndsWith("*I2" + Blanks(9) + "0.000  0.000\r\n"));
       }},
      {WriteMarantzNCD, [](const std::string& file) { EXPECT_EQ(file, "$\r\n*\r\n"); }},
      {WriteEuroplacerASCII,
       [](const std::string& file) { EXPECT_THAT(file, HasSubstr("0.000;\r\n#F\r\n#D CONFIG\r\n")); }},
      {WriteMiraePRG, [](const std::string& file) { EXPECT_THAT(file, HasSubstr("@STARTPLACEDATA\r\n@ENDPLACEDATA")); }},
      {WriteCharmHighT36VA,
       [](const std::string& file) {
         // The column header line still follows the explanation header, with only an empty line
         // between them.
         EXPECT_THAT(file, HasSubstr("Explain,Note\r\n\r\nTable,No.,ID,CenterX"));
       }},
      {WriteSanyoTCM3500Z,
       [](const std::string& file) { EXPECT_THAT(file, HasSubstr(",+00, \"\"\"\"\"\"\"\r\n000.00,000.00,000.00,000,00,+0.00,E,")); }},
      {WriteSanyoHSP4797, [](const std::string& file) { EXPECT_THAT(file, HasSubstr(",00,00,,+00,\r\n000.00,")); }},
      {WriteMyDataTpSys27, [](const std::string& file) { EXPECT_THAT(file, HasSubstr("F7 30000  30000\r\n#COMPONENTS")); }},
      {WriteSiemensSiplaceNC,
       [](const std::string& file) { EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 36 + 6); }},
      {WriteAPSNovastarPRG,
       [](const std::string& file) {
         // The lines coded 105 and 106 still appear, with zero positions.
         EXPECT_THAT(file, HasSubstr("105\t\t1\t0\t00.000\t00.000\r\n106\t\t4\t0\t00.000\t00.000\r\n"));
       }},
      {WriteFabmasterFATF, [](const std::string& file) { EXPECT_THAT(file, testing::EndsWith(":PARTS\r\n:EOD\r\n\r\n")); }},
      {WriteFlexProg470, [](const std::string& file) { EXPECT_THAT(file, testing::EndsWith("rotation,\r\n!\r\n")); }},
      {WriteFlexProg570, [](const std::string& file) { EXPECT_THAT(file, testing::EndsWith("   2.000\r\n")); }},
      {WriteFlexProgPNP,
       [](const std::string& file) { EXPECT_THAT(file, testing::EndsWith("\"Rotation\"\r\n\r\n")); }},
      {WriteVersatronicsTFR,
       [](const std::string& file) { EXPECT_THAT(file, testing::EndsWith("$_COMPONENT_DATA_START\r\n\r\n")); }},
      {WriteYesTechCSV, [](const std::string& file) { EXPECT_EQ(file, "\r\n"); }},
      {WriteMPISB0,
       [](const std::string& file) {
         // For MPI: the header word, ten empty lines, then the closing star.
         std::string empty_lines;
         for (int i = 0; i < 10; ++i) empty_lines += "\r\n";
         EXPECT_EQ(file, "R3A-N" + empty_lines + "*\r\n");
       }},
  };
  // Each case starts from an empty scratch folder and reads back the program file.
  for (const auto& c : cases) {
    RemoveOutputs();
    c.write(nullptr);
    c.check(Output("program.POS"));
  }
}

// The row vectors the format descriptions give, one board each.
TEST_F(TextProgramsTest, RowVectors) {
  // Each case gives a trace name, the writer, its one part, settings made before the run, and a
  // text the program must contain. For example, Marantz cuts to hundredths: 12.345 and 6.789
  // become X1234Y678.
  const struct {
    const char* name;
    Writer write;
    TestPart part;
    std::function<void()> setup;
    std::string line;
  } cases[] = {
      {"UNICAM origin", WriteUnicam, {"R1", "1k", "0603", 0, 0, 0, 1},
       [] {
         // Origin offsets typed as text come out with three decimals: 10.5 is written 10.500.
         Form1->Edit25->SetText("10.5");
         Form1->Edit26->SetText("20");
       },
       "000" + Blanks(23) + "{XYOFFSET}  10.500  20.000"},
      {"UNICAM wide fiducial", WriteUnicam, {"R1", "1k", "0603", 0, 0, 0, 1},
       [] {
         // A negative X and a three-digit Y are written in full with three decimals instead of
         // being cut.
         Fiducial1X = -3.25f;
         Fiducial1Y = 100;
       },
       "Fid1" + Blanks(22) + "*I1" + Blanks(8) + "-3.250  100.000"},
      {"UNICAM row", WriteUnicam, {"C 12", "100nF", "0603", 12.5f, 7.25f, 90, 1}, [] {},
       "100nF[0603]" + Blanks(14) + " C12" + Blanks(7) + "  12.500  7.250  90.000"},
      {"Marantz row", WriteMarantzNCD, {"R1", "10 K", "0805", 12.345f, 6.789f, 90, 1}, [] {},
       "X1234Y678W90;R1\\10K" + Blanks(12)},
      {"Marantz negative and cut angle", WriteMarantzNCD, {"R1", "1k", "0805", -1.5f, 0, 89.9f, 1}, [] {},
       "X-150Y0W89;R1\\1k" + Blanks(13)},
      {"TCM3000Z row", WriteSanyoTCM3000Z, {"R1", "1k", "0805", 12.5f, -5.25f, 90, 1}, [] {}, "012.50,-05.25,090.00,1,"},
      {"TCM3500Z row", WriteSanyoTCM3500Z, {"R1", "1k", "0805", 12.5f, -5.25f, 90, 1}, [] {},
       "012.500,-05.250,090.00,1,"},
      {"TCM board size", WriteSanyoTCM3000Z, {"R1", "1k", "0805", 0, 0, 0, 1}, [] { PanelSettings.BoardSizeX = 5; },
       ":SETUP\r\n1,1,1,1,0,05.00"},
      {"HSP4785 row", WriteUniversalHSP4785, {"R1", "1k", "0805", 12.7f, -1.5f, 270, 1}, [] {}, "01269,-0150,27000,1,"},
      {"HSP4797 row", WriteSanyoHSP4797, {"R1", "1k", "0805", 12.7f, -1.5f, 270, 1}, [] {}, "+012.700,+-01.500,+270.00,1,"},
      {"HSP fiducial", WriteSanyoHSP4797, {"R1", "1k", "0805", 0, 0, 0, 1},
       [] {
         // HSP4797 writes a plus sign in front of every value, so -3.25 is written +-03.250.
         Fiducial1X = 12.5f;
         Fiducial1Y = -3.25f;
       },
       "1,2,0,0,0,\r\n+012.500,+-03.250,01\r\n"},
      {"CharmHigh 180.5", WriteCharmHighT36VA, {"R1", "1k", "0805", 0, 0, 180.5f, 1}, [] {},
       "EComponent, 0, 1, 1 , 1,  0.00,  0.00, -179.50,"},
      {"CharmHigh 359.99", WriteCharmHighT36VA, {"R1", "1k", "0805", 0, 0, 359.99f, 1}, [] {},
       "EComponent, 0, 1, 1 , 1,  0.00,  0.00, -0.01,"},
      {"CharmHigh 180", WriteCharmHighT36VA, {"R1", "1k", "0805", 0, 0, 180, 1}, [] {},
       "EComponent, 0, 1, 1 , 1,  0.00,  0.00, 180.00,"},
      {"Siplace micrometres", WriteSiemensSiplaceNC, {"R1", "1k", "0805", 12.7f, -0.0004f, 90, 1}, [] {},
       "['" + Blanks(15) + "1k' ' 0805' 914    0  1 [ 3200  1600][  -71654   800000  18000][   12699        0   9000]"},
      {"TpSys board size", WriteMyDataTpSys27, {"R1", "1k", "0805", 0, 0, 0, 1},
       [] {
         // Board size typed in millimetres comes out in micrometres with X negated: 100 gives
         // -100000 and 80 gives 80000.
         Form1->Edit30->SetText("100");
         Form1->Edit37->SetText("80");
       },
       "F41 -100000  80000\r\n"},
      {"TpSys feeder 1", WriteMyDataTpSys27, {"R1", "1k", "0805", 0, 0, 0, 1}, [] {}, "C07 0  \r\nC08 8mm\r\n"},
      {"Europlacer widths", WriteEuroplacerASCII, {"R1", "100nF", "0805", 0, 0, 0, 1},
       [] { Form1->CheckBox21->SetChecked(true); },
       "#C 100nF[0805]   ;R1 ;"},
      {"Europlacer feeder width", WriteEuroplacerASCII, {"R1", "100nF", "0805", 0, 0, 0, 7},
       [] { Form1->CheckBox21->SetChecked(true); },
       "#Z 100nF[0805]" + Blanks(9) + " ;80 ;07 ;"},
      {"APS bank 2", WriteAPSNovastarPRG, {"R1", "1k", "0805", 25.4f, 0, 0, 13}, [] {},
       "25\tR1\t02.01\t0     -1.000   -0.000"},
      {"APS negative position", WriteAPSNovastarPRG, {"R1", "1k", "0805", -25.4f, 12.7f, 90, 1}, [] {},
       "25\tR1\t10.01\t90    1.000   -0.500"},
      {"APS marks in inches", WriteAPSNovastarPRG, {"R1", "1k", "0805", 0, 0, 0, 1},
       [] {
         // APS writes marks in inches: 25.4 mm is 1.000 and -12.7 mm is -0.500.
         Fiducial1X = 25.4f;
         Fiducial1Y = -12.7f;
       },
       "0\tPANEL Ref\t0\t0\t1.000,-0.500"},
      {"Fabmaster 25.4 mm", WriteFabmasterFATF, {"R1", "1k", "0805", 25.4f, -1.27f, 0, 1}, [] {},
       "1,R1,\"1k\",0805,999,-49,3600,T;"},
      {"Fabmaster quarter turn", WriteFabmasterFATF, {"R 1", "10 uF", "0805", 10, 100, 90, 1}, [] {},
       "1,R1,\"10uF\",0805,393,3937, 900,T;"},
      {"Fabmaster 359.95", WriteFabmasterFATF, {"R1", "1k", "0805", 0, 0, 359.95f, 1}, [] {}, "1,R1,\"1k\",0805,0,0,3599,T;"},
      {"Fabmaster board size", WriteFabmasterFATF, {"R1", "1k", "0805", 0, 0, 0, 1},
       [] {
         // Fabmaster uses thousandths of an inch, cut: 100 mm is 3937.0 and 80 mm is 3149.6, which
         // is written 3149.
         PanelSettings.BoardSizeX = 100;
         PanelSettings.BoardSizeY = 80;
       },
       "2,CONTOUR ((3937,0,0),(3937,3149,0));"},
      {"FlexProg 470 three quarters", WriteFlexProg470, {"R1", "1k", "0805", 5.5f, -143.6841f, 270, 1}, [] {},
       "5.500  ,-143.684,-90,"},
      {"FlexProg 470 half turn", WriteFlexProg470, {"R1", "1k", "0805", 0, 0, 180, 1}, [] {}, "0.000  ,0.000  ,0,"},
      {"FlexProg 470 cut degrees", WriteFlexProg470, {"R1", "1k", "0805", 0, 0, 89.9f, 1}, [] {}, "0.000  ,0.000  ,89,"},
      {"FlexProg 560 zero decimals", WriteFlexProg560, {"R1", "10.00K", "0805", 0, 0, 0, 1}, [] {},
       "0.000  ,0.000  ,0.000  ,10K"},
      {"FlexProg 560 cut id", WriteFlexProg560, {"R1", "0.001uF", "0805", 0, 0, 0, 1}, [] {},
       "0.000  ,0.000  ,0.000  ,01UF"},
      {"FlexProg 560 blanks", WriteFlexProg560, {"R1", "100nF 50V", "0805", 0, 0, 0, 1}, [] {},
       "0.000  ,0.000  ,0.000  ,100NF"},
      {"FlexProg 620 name", WriteFlexProg620, {"R1", "abcdefghijklmnopq", "0805", 0, 0, 90, 1}, [] {},
       "0.000  ,0.000  ,90.000 ,R1,ABCDEFGHIJKLMNO"},
      {"FlexProg PNP three quarters", WriteFlexProgPNP, {"R1", "100nF 50V 10%", "0805", 0, 0, 270, 1}, [] {},
       "\"100NF 50V \",\"Top\",\"0.000  \",\"0.000  \",\"-90.0\""},
      {"FlexProg PNP half turn", WriteFlexProgPNP, {"R1", "1.5K", "0805", 0, 0, 180, 1}, [] {},
       "\"1.5K\",\"Top\",\"0.000  \",\"0.000  \",\"0.0  \""},
      {"Versatronics mils", WriteVersatronicsTFR, {"R1", "10k", "0603", 12.7f, 25.4f, 90, 1}, [] {},
       "  499*   999*  900* 10k* 0603* 0603* R1* * 50 80 20 0 1 0   499*   999 0 0 0 0 0"},
      {"Versatronics negative", WriteVersatronicsTFR, {"R 1", "1 k", "0603", -12.7f, 0, -90, 1}, [] {},
       " -499*     0* -900* 1k* 0603* 0603* R 1* * 50 80 20 0 1 0  -499*     0 0 0 0 0 0"},
      {"YesTech row", WriteYesTechCSV, {"R1", "10k", "0603", 12.5f, -3.25f, 90, 1}, [] {}, "R1,10k,0603,12.500,-3.250,90 "},
      {"YesTech small", WriteYesTechCSV, {"R1", "10k", "0603", 123.4567f, 0.0004f, -90, 1}, [] {},
       "R1,10k,0603,123.457, 0.000,-90"},
      {"MPI row", WriteMPISB0, {"R1", "10k", "0603", 12.34f, 5, 90.7f, 3}, [] {}, ",12.3,5.0,900,R1,3"},
      {"MPI wide", WriteMPISB0, {"R 12", "10k", "0603", 1234.56f, 0, 89.99f, 1}, [] {}, ",1234.6,0.0,89,R12,1"},
  };
  // Each case gets its own one-part board; CheckBox21 is cleared before setup, so only the
  // Europlacer cases run with it checked.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ComponentList.clear();
    FeederList.clear();
    AddParts({c.part});
    Form1->CheckBox21->SetChecked(false);
    c.setup();
    // Angles above 180 are turned negative by CharmHigh: 180.5 is written -179.50 and 359.99 is
    // written -0.01, while 180 itself stays 180.00.
    c.write(nullptr);
    // A case's text starts a line (the first one too); where it ends one,
    // it says so.
    const std::string file = "\r\n" + Output("program.POS");
    // The file gets a leading break so its first line can match too. A case ending in a comma,
    // semicolon or bracket, or containing its own break, is matched as a prefix; any other case
    // must be followed by a line break, so trailing blanks such as Marantz's padding are checked
    // exactly.
    EXPECT_THAT(file, HasSubstr("\r\n" + c.line + (c.line.find("\r\n") == std::string::npos &&
                                                          c.line.back() != ',' && c.line.back() != ';' &&
                                                          c.line.back() != ']'
                                                      ? "\r\n"
                                                      : "")));
  }
}

// A board text carrying a character that would end its field is written
// with "_" there and one warning naming the component.
TEST_F(TextProgramsTest, SeparatorsInBoardTexts) {
  // Each case gives the writer, a part whose texts carry that format's separator, and the replaced
  // text expected in the program.
  const struct {
    Writer write;
    TestPart part;
    std::string written;
  } cases[] = {
      {WriteMarantzNCD, {"R;1", "1\\k", "0805", 1, 1, 0, 1}, ";R_1\\1_k"},
      {WriteMarantzNCD, {"R\\1", "1k", "0805", 1, 1, 0, 1}, ";R_1\\1k"},
      {WriteCharmHighT36VA, {"R,1", "1,5k", "0805", 1, 1, 0, 1}, ", R_1, 1_5k "},
      {WriteSanyoTCM3000Z, {"R,1", "1,5k", "0805", 1, 1, 0, 1}, "\r\n1,1_5k "},
      {WriteSanyoTCM3000Z, {"R,1", "1k", "0805", 1, 1, 0, 1}, ",00,00,R_1     ,+00,"},
      {WriteSanyoHSP4797, {"R,1", "1k", "08,05", 1, 1, 0, 1}, "\r\n1,1k,0,000,-,08_05,0,0\r\n"},
      {WriteUniversalHSP4785, {"R,1", "1k", "0805", 1, 1, 0, 1}, ",-,R_1     ,00000"},
      {WriteEuroplacerASCII, {"R;1", "1;k", "0805", 1, 1, 0, 1}, "#C 1_k" + Blanks(10) + " ;R_1 ;"},
      {WriteSiemensSiplaceNC, {"R'1", "1k", "0805", 1, 1, 0, 1}, " 'R_1']"},
      {WriteFlexProg570, {"R,1", "1,5k", "08,05", 1, 1, 0, 1}, ",R_1,1_5K,08_05\r\n"},
      {WriteFlexProg560, {"R1", "1,5k", "0805", 1, 1, 0, 1}, ",1_5K\r\n"},
      {WriteFlexProgPNP, {"R1", "2\"x,3", "0805", 1, 1, 0, 1}, "\r\n\"2_X_3\",\"Top\""},
      {WriteYesTechCSV, {"R,1", "1,5k", "08,05", 1, 1, 0, 1}, "R_1,1_5k,08_05,"},
      {WriteMPISB0, {"R,1", "1k", "0805", 1, 1, 0, 1}, ",0,R_1,1\r\n"},
      {WriteVersatronicsTFR, {"R*1", "1*k", "08*05", 1, 1, 0, 1}, " 1_k* 08_05* 08_05* R_1* *"},
      {WriteFabmasterFATF, {"R,1", "1\"k", "08;05", 1, 1, 0, 1}, ",R_1,\"1_k\",08_05,"},
  };
  for (const auto& c : cases) {
    // Cases are traced by designator because several writers appear more than once.
    SCOPED_TRACE(c.part.designator);
    ComponentList.clear();
    FeederList.clear();
    // The log is cleared for each case so that only this part's warnings are inspected.
    Form1->Memo1->Lines.Clear();
    AddParts({c.part});
    c.write(nullptr);
    EXPECT_THAT(Output("program.POS"), HasSubstr(c.written));
    // There must be at least one warning, and every warning must name this part's designator
    // followed by a colon.
    EXPECT_GE(WarningCount(), 1);
    for (const auto& line : LogLines()) {
      if (line.rfind("warning: ", 0) == 0) {
        EXPECT_THAT(line, HasSubstr("part " + c.part.designator + ":"));
      }
    }
  }
}

// The dispatcher's rows of these models call their writers.
TEST_F(TextProgramsTest, DispatcherRows) {
  // Maker and model indexes into the dispatcher's table, each with the writer its row must run;
  // CharmHigh T36VA is reached from two rows.
  const struct {
    int maker, model;
    Writer write;
  } rows[] = {
      {16, 0, WriteUnicam},
      {15, 11, WriteMarantzNCD},
      {15, 8, WriteEuroplacerASCII},
      {7, 0, WriteMiraePRG},
      {1, 0, WriteCharmHighT36VA},
      {1, 1, WriteCharmHighT530P4},
      {15, 5, WriteCharmHighT36VA},
      {13, 0, WriteSanyoTCM3000Z},
      {13, 1, WriteSanyoTCM3500Z},
      {13, 2, WriteSanyoHSP4797},
      {15, 17, WriteUniversalHSP4785},
      {8, 0, WriteMyDataTpSys265},
      {8, 1, WriteMyDataTpSys27},
      {14, 0, WriteSiemensSiplaceNC},
      {0, 0, WriteAPSNovastarPRG},
      {5, 0, WriteFlexProg570},
      {5, 19, WriteFlexProg620},
      {18, 6, WriteFlexProg470},
      {18, 7, WriteFlexProgPNP},
      {18, 8, WriteFlexProg560},
      {18, 9, WriteFlexProg800},
      {15, 0, WriteAccessSQL},
      {15, 3, WriteMPISB0},
      {15, 9, WriteFabmasterFATF},
      {15, 18, WriteVersatronicsTFR},
      {15, 21, WriteYesTechCSV},
  };
  for (const auto& row : rows) {
    // A pair with no row gives null, and the assertion stops the case before that pointer is used.
    const MachineTableRow* found = FindMachineRow(row.maker, row.model);
    ASSERT_NE(found, nullptr);
    SCOPED_TRACE(found->model_item);
    // The row's first action must be exactly this writer, and the row must have no second action.
    EXPECT_EQ(found->first.run, row.write);
    EXPECT_FALSE(found->second.Present());
  }
}

// Boards no real design gives: names, numbers and feeders at their
// extremes. Every writer ends (under the sanitizers) with its file, each
// warning given once.
TEST_F(TextProgramsTest, ExtremeBoards) {
  // Texts of 3000 characters, NaN, ±1e30 and infinity for coordinates, and feeder numbers at both
  // ends of int.
  const std::string long_text(3000, 'W');
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AddParts({
      {long_text, long_text + " " + long_text, long_text, nan, 1e30f, nan, std::numeric_limits<int>::min()},
      {"R2", "10k", "0805", -1e30f, std::numeric_limits<float>::infinity(), 1e30f, std::numeric_limits<int>::max()},
  });
  // An extra feeder, number 5, that no component uses.
  FeederList.emplace_back().FeederID = 5;
  Fiducial1X = nan;
  Fiducial2Y = -1e30f;
  PanelSettings.BoardSizeX = 1e30f;
  PanelSettings.BoardBottomLeftY = nan;
  // Panel fields are given as texts, some of which hold huge and not-a-number values.
  SetPanel("1000", "1000", "1e30", "nan", "1e30", "-1e30", "nan", "1e30");
  // Both checkboxes are set, so the branches they select also meet the extreme texts.
  Form1->CheckBox18->SetChecked(true);
  Form1->CheckBox21->SetChecked(true);
  for (const TextWriter& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    RemoveOutputs();
    Form1->Memo1->Lines.Clear();
    writer.write(nullptr);
    // Whatever the values, each writer must still create its program file.
    EXPECT_TRUE(Exists("program.POS"));
    const auto log = LogLines();
    // The empty feeder is named once by the writers that list feeders.
    EXPECT_LE(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
              1);
    // The coordinate warning appears at most once per run, however many values it covers.
    EXPECT_LE(std::count(log.begin(), log.end(),
                         "warning: a coordinate that is not a number or too large for the file is written as the "
                         "nearest value it holds"),
              1);
  }
}

}  // namespace
