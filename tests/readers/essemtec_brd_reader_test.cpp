// Essemtec BRD boards built byte by byte: the record fields, the hex trace,
// and files that end early or hold no number where a position should be.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "app/form1.h"
#include "model/globals.h"
#include "readers/board_readers.h"
#include "readers/finite_numbers.h"
#include "test_support.h"

namespace {

constexpr size_t kHeaderSize = 35;
constexpr size_t kRecordSize = 224;

void PutText(std::string& record, size_t offset, const std::string& text) {
  std::memcpy(record.data() + offset, text.data(), text.size());
}

void PutFloat(std::string& record, size_t offset, float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>(bits >> (8 * i));  // little-endian
}

std::string Record(const std::string& designator, const std::string& comment, float x, float y, float rotation,
                   const std::string& pattern) {
  std::string record(kRecordSize, '\0');
  PutText(record, 0, designator);
  PutText(record, 33, comment);
  PutFloat(record, 67, x);
  PutFloat(record, 71, y);
  PutFloat(record, 75, rotation);
  PutText(record, 120, pattern);
  return record;
}

std::string Header() {
  std::string header(kHeaderSize, '\0');
  PutText(header, 0, "BRD,1\n");
  return header;
}

class EssemtecBrdReaderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Form1->ComboBox5->SetText(ScratchFile("board.brd"));
    Form1->Edit2->SetText(ScratchFile("program.ESS"));
    Form1->Edit3->SetText(ScratchFile("second.ESS"));
  }
  std::string Trace() { return ReadFile(ScratchFile("board.TST")); }
};

TEST_F(EssemtecBrdReaderTest, TwoRecordsAndTheirTrace) {
  ReadEssemtecBRD(Header() + Record("R1", "10k", 12.5f, 3.25f, 90.0f, "R0603") +
                  Record("R1", "22k", 1.0f, 2.0f, 0.0f, "R0805"));
  ASSERT_EQ(ComponentList.size(), 2u);
  const T_Component& r1 = ComponentList.front();
  EXPECT_EQ(r1.ID, 1);
  EXPECT_EQ(r1.Designator, "R1");
  EXPECT_EQ(r1.Comment, "10k");
  EXPECT_EQ(r1.Pattern, "R0603");
  EXPECT_EQ(r1.MidX, 12.5f);
  EXPECT_EQ(r1.PadX, 12.5f);
  EXPECT_EQ(r1.MaxY, 3.25f);
  EXPECT_EQ(r1.Rotation, 90.0f);
  EXPECT_EQ(r1.Layer, "TOP");
  EXPECT_TRUE(r1.is_top);
  EXPECT_EQ(ComponentList.back().ID, 2);  // the same designator twice: two components
  EXPECT_EQ(Trace(),
            "R1  = X 00 00 48 41 X=12.500 Y=3.250 R=90.000\r\n \r\n"
            "R1  = R 00 00 B4 42 X=12.500 Y=3.250 R=90.000\r\n \r\n"
            "R1  = X 00 00 80 3F X=1.000 Y=2.000 R=0.000\r\n \r\n"
            "R1  = R 00 00 00 00 X=1.000 Y=2.000 R=0.000\r\n \r\n");
  // The trace is a side file of the input, never the second machine file.
  EXPECT_FALSE(std::filesystem::exists(ScratchFile("second.ESS")));
  const auto lines = LogLines();
  EXPECT_EQ(lines[0], "Reading Essemtec BRD file...");
  EXPECT_EQ(lines[3], "R1");
}

TEST_F(EssemtecBrdReaderTest, HeaderAloneGivesNoComponentAndAnEmptyTrace) {
  ReadEssemtecBRD(Header());
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_TRUE(std::filesystem::exists(ScratchFile("board.TST")));
  EXPECT_EQ(Trace(), "");
}

// Texts end at their field even without a NUL; the numbers count on past
// 255 (they were held in eight bits).
TEST_F(EssemtecBrdReaderTest, FullTextFieldsAndManyRecords) {
  std::string file = Header();
  for (int i = 0; i < 300; ++i)
    file += Record(std::string(33, 'D'), std::string(34, 'C'), 1, 1, 0, std::string(104, 'P'));
  ReadEssemtecBRD(file);
  ASSERT_EQ(ComponentList.size(), 300u);
  EXPECT_EQ(ComponentList.back().ID, 300);
  EXPECT_EQ(ComponentList.back().Designator, std::string(33, 'D'));
  EXPECT_EQ(ComponentList.back().Comment, std::string(34, 'C'));
  EXPECT_EQ(ComponentList.back().Pattern, std::string(104, 'P'));
}

TEST_F(EssemtecBrdReaderTest, FilesThatEndEarlyAndRecordsWithoutNumbers) {
  ReadEssemtecBRD(std::string(10, ','));
  EXPECT_TRUE(ComponentList.empty());
  EXPECT_EQ(LogLines().back(), "Essemtec BRD file of 10 bytes ends inside its 35-byte header: no records");

  // The records are read as they stand; the step every read ends with
  // places none whose numbers are not finite, with one line for them all.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ReadEssemtecBRD(Header() + Record("U1", "", nan, 1, 0, "") + Record("U2", "", 1, inf, 0, "") +
                  Record("U3", "", 1, 1, -inf, "") + Record("U4", "", 5, 6, 270, "SO8") + std::string(100, 'x'));
  EXPECT_EQ(ComponentList.size(), 4u);
  EXPECT_EQ(LogLines().back(), "Essemtec BRD file ends inside record 5 (100 of 224 bytes): that piece is not read");
  RemovePartsWithNonFiniteNumbers();
  ASSERT_EQ(ComponentList.size(), 1u);
  EXPECT_EQ(ComponentList.front().Designator, "U4");
  EXPECT_EQ(ComponentList.front().ID, 4);
  EXPECT_EQ(LogLines().back(),
            "part U1 is not placed: its centre X is not a finite number (nan) (2 more parts with such numbers not "
            "placed either)");
}

}  // namespace
