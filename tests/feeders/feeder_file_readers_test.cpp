/*
 * Tests the readers that turn machine feeder files into rows of a string grid (Juki KE730/740 and
 * KE750/760, Juki KP620, Zevatech 570, TWS Quadra) and the text feeder reader that collects block
 * lines into FeederTextComponents. Binary fixtures are built in memory with Bytes, which writes
 * little-endian fields at fixed offsets, so each test sets exactly the header and record bytes the
 * reader sees. Results are read back from grid cells, row and column counts, the status bar and
 * the log of the BoardTest fixture. The last test feeds random and cut-short bytes to every
 * reader.
 */
#include "feeders/feeder_file_readers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

// Binary fixtures are built here, field by field, at the offsets the
// machines' files use.
struct Bytes {
  // Starts zero-filled, so every field a test does not set reads as 0.
  std::string data;
  explicit Bytes(size_t size) : data(size, '\0') {}
  // Writes the low 8 bits; at() throws on an offset past the end, so a fixture that writes beyond
  // its own size fails at once.
  Bytes& U8(size_t at, int v) {
    data.at(at) = static_cast<char>(v & 0xFF);
    return *this;
  }
  // Low byte first: 12000 (0x2EE0) puts 0xE0 at `at` and 0x2E after it. A negative value cast to
  // uint16_t is stored in two's complement, so -1500 is stored as 64036.
  Bytes& U16(size_t at, int v) { return U8(at, v).U8(at + 1, v >> 8); }
  // Copies the float's bits and writes them low byte first by shifting, so the layout does not
  // depend on the host's byte order.
  Bytes& F32(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) U8(at + static_cast<size_t>(i), static_cast<int>(bits >> (8 * i)));
    return *this;
  }
  // Overwrites in place without adding a NUL: a text ends only where zero bytes already stand, or
  // runs on into the next field.
  Bytes& Text(size_t at, const std::string& t) {
    data.replace(at, t.size(), t);
    return *this;
  }
};

constexpr size_t kKEStart = 256;

// A KE file with `records` records of `length` bytes from byte 256.
Bytes KEFile(int tag, size_t length, int records) {
  Bytes b(kKEStart + length * static_cast<size_t>(records));
  b.U8(32, tag).U16(60, kKEStart);
  return b;
}

class FeederFileReaderTest : public BoardTest {
 protected:
  TStringGrid* grid() { return Form1->StringGrid5; }
  std::string cell(int col, int row) { return grid()->Cell(col, row); }
};

TEST_F(FeederFileReaderTest, KE750RecordsFillTheGridAsTheRecordTableSays) {
  Bytes b = KEFile(8, 216, 9);
  // The grid checked below has 10 rows: the header and nine records.
  b.U8(233, 0).U8(234, 5);  // 5 + 4 records
  const size_t r = kKEStart;
  // Each field gets a distinct value so the column it lands in can be told apart: the word 2500 at
  // +76 shows as "2.500" and -1500 at +78 as "-1.500", a divisor of 1000.
  b.Text(r, "100nF").Text(r + 21, "C0603").U8(r + 52, 1).U8(r + 55, 4).U16(r + 58, 12).U8(r + 60, 3);
  b.U16(r + 62, 65535).U16(r + 66, 12000).U16(r + 70, 5000);
  b.U16(r + 76, 2500).U16(r + 78, static_cast<uint16_t>(-1500));
  // The signed word at +92 is shown divided by 80: -7200 gives "-90" here and the 100 of the
  // second record gives "1.25".
  b.U8(r + 88, 5).U8(r + 90, 4).U8(r + 91, 3).U16(r + 92, static_cast<uint16_t>(-7200));
  b.U8(r + 134, 2).U16(r + 136, 10000).U8(r + 142, 3).U8(r + 148, 5).U8(r + 149, static_cast<uint8_t>(-2));
  const size_t r2 = kKEStart + 216;
  // The second record has negative bytes, a type code of 77 that maps to no name, and a 21-byte
  // name with no NUL, so the name reads on into the pattern.
  b.U8(r2 + 52, static_cast<uint8_t>(-56)).U8(r2 + 88, 77).U8(r2 + 90, 1).U8(r2 + 91, 2).U16(r2 + 92, 100);
  b.U8(r2 + 148, static_cast<uint8_t>(-1));
  b.Text(r2, std::string(21, 'A')).Text(r2 + 21, "PAT");  // no NUL before the pattern

  ReadJukiKE750(b.data, grid());
  ASSERT_EQ(grid()->RowCount(), 10);
  ASSERT_EQ(grid()->ColCount(), 28);
  EXPECT_EQ(grid()->FixedCols(), 0);
  EXPECT_EQ(cell(0, 0), "Feeder");
  EXPECT_EQ(cell(27, 0), "Binary");
  const std::vector<std::string> row1 = {"5", "12", "100nF", "C0603", "Square Chip", "Tape", "24mm Emboss",
                                         "4 mm ( 4*1)", "-90", "3", "2.500", "-1.500", "101", "-2", "0", "0", "0",
                                         "0", "0", "102", "6.55", "1.20", "0.50", "2", "1.00", "0.00", "0.00"};
  for (size_t c = 0; c < row1.size(); ++c) EXPECT_EQ(cell(static_cast<int>(c), 1), row1[c]) << "column " << c;
  // The last column holds each record byte as two hex digits and a comma: 216 bytes give 648
  // characters, starting with the bytes of "100" from the name.
  EXPECT_EQ(cell(27, 1).size(), 648u);
  EXPECT_EQ(cell(27, 1).substr(0, 9), "31,30,30,");
  EXPECT_EQ(cell(2, 2), std::string(21, 'A') + "PAT");
  EXPECT_EQ(cell(4, 2), "Type");
  EXPECT_EQ(cell(5, 2), "");
  EXPECT_EQ(cell(6, 2), "");
  EXPECT_EQ(cell(7, 2), "");
  EXPECT_EQ(cell(8, 2), "1.25");
  // The byte at +148 is sign-extended before it is shown in binary: 5 gives "101", while -1 gives
  // 32 ones.
  EXPECT_EQ(cell(12, 2), std::string(32, '1'));
  EXPECT_EQ(cell(19, 3), "99");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "ReadJukiKE750/760");
  // A file whose size matches its header logs only the reader's name.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ReadJukiKE750/760"}));
}

TEST_F(FeederFileReaderTest, KE730RecordsUseTheirOwnCountTypesAndStrokeScale) {
  Bytes b = KEFile(5, 166, 6);
  // The KE730 layout keeps its record count at 180 and 181 and uses 166-byte records; the grid
  // gets the header and six rows.
  b.U8(180, 5).U8(181, 0);  // 5 + 1 records
  b.U8(kKEStart + 52, 1).U16(kKEStart + 76, 2500).U8(kKEStart + 88, 0);
  ReadJukiKE750(b.data, grid());
  ASSERT_EQ(grid()->RowCount(), 7);
  EXPECT_EQ(cell(4, 1), "Chip");
  // The same 2500 at +76 shows as "0.25" here against "2.500" for the KE750, and type 1 is "Chip"
  // rather than "Square Chip".
  EXPECT_EQ(cell(10, 1), "0.25");
  EXPECT_EQ(cell(6, 1), "WideMultiStick");
  EXPECT_EQ(cell(27, 6).size(), 498u);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "ReadJukiKE730/740");
}

TEST_F(FeederFileReaderTest, KEModelTagsOtherThan5To8LeaveTheGridEmpty) {
  grid()->SetCell(0, 1, "old");
  Bytes b = KEFile(6, 216, 2);
  // Tag 6 takes the branch that fills no record: the earlier "old" cell is cleared, the grid is
  // left at 100 rows, and the status bar names the file types instead of a model.
  ReadJukiKE750(b.data, grid());
  EXPECT_EQ(cell(0, 1), "");
  EXPECT_EQ(grid()->RowCount(), 100);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "*.G3C / *.G3G");
}

TEST_F(FeederFileReaderTest, TruncatedFilesReadOnlyTheCompleteRecords) {
  Bytes b = KEFile(7, 216, 3);
  b.U8(234, 5);  // says 9 records
  // Ten bytes short of three 216-byte records, so only two are complete; the grid has the header
  // plus those two.
  b.data.resize(b.data.size() - 10);
  ReadJukiKE750(b.data, grid());
  EXPECT_EQ(grid()->RowCount(), 3);
  EXPECT_EQ(LogLines().back(), "The file holds 2 complete feeder records of the 9 its header gives");

  // A header cut short, or a start beyond the end, reads no record.
  ReadJukiKE750(std::string_view(b.data).substr(0, 100), grid());
  EXPECT_EQ(LogLines().back(), "The file is too short for a Juki KE header");
  Bytes far = KEFile(7, 216, 0);
  // The record start of 60000 lies far past the end of the 256-byte file: the grid gets one empty
  // row under the header and no record is read.
  far.U16(60, 60000).U8(234, 1);
  ReadJukiKE750(far.data, grid());
  EXPECT_EQ(grid()->RowCount(), 2);
  EXPECT_EQ(cell(0, 1), "");
}

TEST_F(FeederFileReaderTest, KP620ReadsThisProgramsOwnFiles) {
  // The writer's section directory: feeder table start at 62, count at 68.
  const size_t start = 1460 + 22 * 3;
  Bytes b(start + 99 * 2 + 50);
  b.U16(60, 3).U16(62, start).U16(66, 99).U16(68, 2);
  b.U16(233, start);  // the low and high byte of the start, not a count
  b.Text(start, "10K").Text(start + 20, "R0805").U8(start + 52, 57).U8(start + 55, 0).U8(start + 58, 7);
  // 200 fits in one byte, so the word written at +54 leaves byte 55 at the 0 set above; it shows
  // in column 20 as "0.02", a divisor of 10000, while 2500 at +68 shows as "2.500".
  b.U8(start + 80, 0).U8(start + 82, 16).U16(start + 68, 2500).U16(start + 54, 200);
  // Byte 55 is both the slot and the high byte of DimX in these records.
  ReadJukiKP620(b.data, grid());
  ASSERT_EQ(grid()->RowCount(), 3);
  EXPECT_EQ(cell(0, 1), "1");
  EXPECT_EQ(cell(1, 1), "7");
  EXPECT_EQ(cell(2, 1), "10K");
  EXPECT_EQ(cell(3, 1), "R0805");
  EXPECT_EQ(cell(4, 1), "Tape");
  EXPECT_EQ(cell(5, 1), "");
  EXPECT_EQ(cell(6, 1), "8mm Paper");
  // The width byte of 16 at +82 is shown as "16 mm ( 8*2)".
  EXPECT_EQ(cell(7, 1), "16 mm ( 8*2)");
  EXPECT_EQ(cell(10, 1), "2.500");
  EXPECT_EQ(cell(20, 1), "0.02");
  EXPECT_EQ(cell(9, 1), "");  // the 99-byte record holds no retry count
  EXPECT_EQ(cell(4, 2), "");  // type 0: no name, no default
  // 99 record bytes at three characters each give 297.
  EXPECT_EQ(cell(27, 1).size(), 297u);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ReadJukiKP620"}));
}

TEST_F(FeederFileReaderTest, Zevatech570ReadsTwelveRecordsFromTheStartAt62) {
  const size_t start = 1482;
  Bytes b(start + 99 * 12);
  b.U16(62, start);
  // No record count is written: the reader still yields twelve rows from the start at 62. Here
  // 2000 at +54 shows as "2.000", a divisor of 1000, where the KP620 uses 10000.
  b.U8(start + 52, 11).U8(start + 80, 5).U8(start + 83, 1).U16(start + 54, 2000);
  ReadZevatech570(b.data, Form1->StringGrid4);
  TStringGrid* g = Form1->StringGrid4;
  ASSERT_EQ(g->RowCount(), 13);
  EXPECT_EQ(g->Cell(4, 1), "SOT");
  EXPECT_EQ(g->Cell(6, 1), "32mm Emboss");
  EXPECT_EQ(g->Cell(5, 1), "Tape");
  EXPECT_EQ(g->Cell(20, 1), "2.000");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Zevatech570.");
  // Unlike the other binary readers, this one logs nothing.
  EXPECT_TRUE(LogLines().empty());
}

// A QFF file as this program's writer lays it out.
std::string QffRecord(int feeder, const std::string& comment, float x, float y, const std::string& combined) {
  Bytes r(79);
  r.U16(0, feeder).Text(4, comment).F32(23, x).F32(27, y).U16(31, 90).U8(43, '*').Text(53, combined);
  for (size_t i = 4 + comment.size() + 1; i < 18; ++i) r.U8(i, ' ');
  return r.data;
}

TEST_F(FeederFileReaderTest, TwsQuadraRecordsInTheWritersLayout) {
  std::string file = std::string("Quadra Feeders File.") + "\n\n\r\x1a";
  file += QffRecord(5, "10K", 12.5f, -3.25f, "10K/0805");
  Bytes second(79);
  // A feeder of -1 is stored as 65535 and reads back as "-1", so the field is read as signed.
  second.Text(0, QffRecord(static_cast<uint16_t>(-1), "AB", 0, 0, "AB/SO8"));
  // The word at 2 switches " X" to " Y"; 3 at 33 and 12 at 35 show as "x 03" and "y 12"; 1.5 at 44
  // shows as "   1.50".
  second.U16(2, 1).U16(19, 4).U16(33, 3).U16(35, 12).F32(44, 1.5f).F32(48, 2.0f);
  file += second.data;
  Bytes third(79);
  third.Text(0, QffRecord(7, "", 0, 0, std::string(26, 'P')));
  // The word at 19 sets both the feed column and the letter beside it: 0 gives " tape" and " C", 4
  // gives " air " and a blank, and 3 gives " D".
  third.U16(19, 3);
  file += third.data;
  // Four bytes are too few for a record, so the grid holds the header and three rows.
  file += "tail";  // not a whole record

  // FeederList holds one feeder before reading, and its size is checked afterward to show the
  // reader leaves the list alone.
  FeederList.emplace_back().FeederID = 42;
  ReadTWSQuadra(file, grid());
  ASSERT_EQ(grid()->RowCount(), 4);
  EXPECT_EQ(grid()->ColCount(), 14);
  const std::vector<std::string> row1 = {"5",      " X",     " 10K           ", " tape", " C",     "12.50",
                                         "-3.25",  "x 00",   "y 00",            "   0.00", "  0.00", "7     ",
                                         "3 ",     "10K/0805"};
  for (size_t c = 0; c < row1.size(); ++c) EXPECT_EQ(cell(static_cast<int>(c), 1), row1[c]) << "column " << c;
  EXPECT_EQ(cell(0, 2), "-1");
  EXPECT_EQ(cell(1, 2), " Y");
  EXPECT_EQ(cell(2, 2), " AB            ");
  EXPECT_EQ(cell(3, 2), " air ");
  EXPECT_EQ(cell(4, 2), " ");
  EXPECT_EQ(cell(7, 2), "x 03");
  EXPECT_EQ(cell(8, 2), "y 12");
  EXPECT_EQ(cell(9, 2), "   1.50");
  EXPECT_EQ(cell(4, 3), " D");
  EXPECT_EQ(cell(13, 3), std::string(26, 'P'));
  EXPECT_EQ(FeederList.size(), 1u);  // the feeders stay as they are
  const auto lines = LogLines();
  // Two opening lines, 16 lines for each of the three records, and a closing line.
  ASSERT_EQ(lines.size(), 2u + 16u * 3u + 1u);
  EXPECT_EQ(lines[0], "ReadTWSQuadra");
  EXPECT_EQ(lines[1], "QFFRecords file");
  EXPECT_EQ(lines[2], " 5");
  EXPECT_EQ(lines[5], " 5");
  EXPECT_EQ(lines[8], " 12.50");
  EXPECT_EQ(lines.back(), "QFFRecord Read ");
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "ReadWSQuadra");
}

TEST_F(FeederFileReaderTest, PathFormsReportFilesThatCannotBeOpened) {
  // The path forms take their file name from Edit7 for StringGrid5 and from Edit8 for StringGrid4;
  // each of the four failed opens logs one line.
  Form1->Edit7->SetText(ScratchFile("missing.G3C"));
  ReadJukiKE750(grid());
  ReadTWSQuadra(grid());
  Form1->Edit8->SetText(ScratchFile("missing.P5A"));
  ReadZevatech570(Form1->StringGrid4);
  ReadFeederTextFile(Form1->StringGrid4);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "cannot open file " + ScratchFile("missing.G3C") + " (no such file or directory)");
  EXPECT_EQ(lines[3], "cannot open file " + ScratchFile("missing.P5A") + " (no such file or directory)");

  ReportNoFeederFileReader("board.E47");
  EXPECT_EQ(LogLines().back(), "There is no feeder file reader for this file type: board.E47");
}

TEST_F(FeederFileReaderTest, PathFormReadsTheGridsFile) {
  // The grid gets the header and the file's four 216-byte records.
  Bytes b = KEFile(8, 216, 4);
  WriteFile(ScratchFile("set.G3G"), b.data);
  Form1->Edit8->SetText(ScratchFile("set.G3G"));
  ReadJukiKE750(Form1->StringGrid4);
  EXPECT_EQ(Form1->StringGrid4->RowCount(), 5);
}

TEST_F(FeederFileReaderTest, TextFeederFileBlocksBecomeComponentsOutsideTheBoard) {
  const std::string file =
      "header line\r\n"
      "End_of_BD\r\n"
      "(pattern (patternRef U1) (refDesRef \"R5\") (pt 10 20) (rotation 90))\r\n"
      ") \r\n"
      "outside\r\n"
      "&F   1=PART\r\n"
      "x y refDesRef C7 attr refDesRef C8\n";
  // A component already on the board stays the only entry in ComponentList; the text reader's
  // components go to FeederTextComponents.
  ComponentList.emplace_back().Designator = "U1";
  ReadFeederText(file);
  EXPECT_EQ(ComponentList.size(), 1u);
  // The marker line and the pattern line make one component each; ") " and "outside" make none;
  // "&F" opens a block, and the last line makes one component named by its first refDesRef, C7,
  // not C8.
  ASSERT_EQ(FeederTextComponents.size(), 4u);
  auto it = FeederTextComponents.begin();
  EXPECT_EQ(it->Designator, "");  // the marker line itself
  EXPECT_EQ((++it)->Designator, "R5");
  EXPECT_EQ((++it)->Designator, "");  // "&F" opened a new block
  EXPECT_EQ((++it)->Designator, "C7");
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "Pattern  R5   0.00   0.00");
  // Every line is counted, the header and the lines outside blocks included.
  EXPECT_EQ(lines.back(), "File has: 7 lines of code");

  // A block left open by the last read does not carry over.
  ReadFeederText("refDesRef R1 refDesRef R2\n");
  // Each read starts empty with no block open, so refDesRef lines without a marker make no
  // component.
  EXPECT_TRUE(FeederTextComponents.empty());
  EXPECT_EQ(LogLines().back(), "File has: 1 lines of code");
}

// "End_of_BD" opens a block alone on its line, with blanks or tabs around it
// as a hand-edited program has them; text after it makes it no mark.
TEST_F(FeederFileReaderTest, TextFeederFileEndOfBoardMarkWithBlanksAroundIt) {
  const struct {
    const char* marker;
    size_t parts;  // the marker's own line and the one below it, or none
  } cases[] = {
      {"End_of_BD", 2},        {"End_of_BD   ", 2},   {"End_of_BD\t", 2},     {"  End_of_BD", 2},
      {"\tEnd_of_BD \t ", 2}, {"End_of_BD x", 0},   {"End_of_BD\tx", 0},    {"End_of_BDx", 0},
      {"x End_of_BD", 0},      {"End_of_BD \t x", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    ReadFeederText(std::string("header\n") + c.marker + "\n(pattern (patternRef U1) (refDesRef R5))\n");
    // ASSERT rather than EXPECT, since back() below needs a non-empty list.
    ASSERT_EQ(FeederTextComponents.size(), c.parts);
    if (c.parts == 2) EXPECT_EQ(FeederTextComponents.back().Designator, "R5");
  }
}

// Each line of a block is a component with a copy of its designator: a long
// designator above many empty lines stops at the budget, said in the log,
// and the lines are still counted to the end.
TEST_F(FeederFileReaderTest, TextFeederFileComponentsStopAtTheBudget) {
  const std::string designator(1400, 'R');
  std::string file = "&F a refDesRef " + designator + "\n";
  for (int line = 0; line < 1500; ++line) file += "\n";
  ReadFeederText(file);
  // Each component counts 1 and its 1400 characters against 2,000,000.
  constexpr size_t kFitting = 2'000'000 / 1401;
  ASSERT_EQ(FeederTextComponents.size(), kFitting);
  EXPECT_EQ(FeederTextComponents.back().Designator, designator);
  const auto lines = LogLines();
  // One log line for each component, then the warning, then the line count: 1501 lines, the "&F"
  // line plus 1500 empty ones.
  ASSERT_EQ(lines.size(), kFitting + 2);
  EXPECT_EQ(lines[kFitting], "Warning: more than 2000000 components and designator characters; line 1428 and the "
                             "lines after it make no component");
  EXPECT_EQ(lines.back(), "File has: 1501 lines of code");

  // Short designators fit many more: the budget counts their bytes only.
  ReadFeederText("&F a refDesRef R1\n" + std::string(3000, '\n'));
  // Each costs 1 + 2 bytes, so 3001 components use only 9003 of the budget.
  EXPECT_EQ(FeederTextComponents.size(), 3001u);
}

TEST_F(FeederFileReaderTest, TextFeederFileStopsAtAnOverLongLine) {
  const std::string file = "&F a refDesRef R1\n&F " + std::string(1600, 'x') + "\n&F a refDesRef R3\n";
  ReadFeederText(file);
  EXPECT_EQ(FeederTextComponents.size(), 1u);
  const auto lines = LogLines();
  EXPECT_EQ(lines[lines.size() - 2], "Line 2 is longer than 1520 characters: reading stopped");
}

// Random and truncated bytes: no reader may crash, hang or read outside its
// input (the sanitizers watch the reads).
TEST_F(FeederFileReaderTest, RandomAndTruncatedBytesNeverCrashAReader) {
  // A fixed seed makes every run feed the same bytes.
  std::mt19937 random(20240611);
  std::vector<std::string> seeds;
  Bytes ke = KEFile(8, 216, 3);
  // Each seed is close to a valid file but pushes a limit: a count larger than the records
  // present, counts of 255 and 127, a KP table count of 65535 in a 1700-byte file, and a text
  // block with an unclosed quote and an empty refDesRef.
  ke.U8(234, 60);
  seeds.push_back(ke.data);
  Bytes ke730 = KEFile(5, 166, 2);
  ke730.U8(180, 255).U8(181, 127);
  seeds.push_back(ke730.data);
  Bytes kp(1700);
  kp.U16(62, 1500).U16(68, 65535);
  seeds.push_back(kp.data);
  seeds.push_back(std::string("Quadra Feeders File.\n\n\r\x1a") + QffRecord(1, "X", 1, 2, "Y"));
  seeds.push_back("End_of_BD\r\n(refDesRef \"R1\" attr\r\n&F refDesRef\n)");
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    // Every third round is up to 2999 random bytes; the others cut a seed to a random length and
    // overwrite up to eight of its bytes.
    if (round % 3 == 0) {
      bytes.resize(random() % 3000);
      for (char& c : bytes) c = static_cast<char>(random());
    } else {
      bytes = seeds[random() % seeds.size()];
      bytes.resize(random() % (bytes.size() + 1));
      for (int flips = 0; flips < 8 && !bytes.empty(); ++flips) bytes[random() % bytes.size()] = static_cast<char>(random());
    }
    ReadJukiKE750(bytes, grid());
    ReadJukiKP620(bytes, grid());
    ReadZevatech570(bytes, grid());
    ReadTWSQuadra(bytes, grid());
    ReadFeederText(bytes);
    // Besides finishing without a fault, the grid must keep at least its header row whatever the
    // readers made of the bytes.
    EXPECT_GE(grid()->RowCount(), 1);
  }
}

}  // namespace
