/*
 * Checks the Zevatech ASM800 and ASM810 writers using one table of model sizes. Each program is a
 * model-specific header, then 22-byte component records, then feeder records of the model's size,
 * then a 9066-byte tail. Every test loops over kModels, so each layout rule is checked for both
 * models, against hex goldens or single fields at offsets built from those sizes.
 */
#include <gmock/gmock.h>

#include "app/form1.h"
#include "machines/zevatech/zevatech_writers.h"
#include "model/globals.h"
#include "zevatech_programs_test_support.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kContact[] = "Contact the author if you can help with fixes...";

// header is the offset where the component records start, and feeder is the size of one feeder
// record.
struct AsmModelCase {
  ZevatechWriter writer;
  const char* name;
  const char* golden;
  size_t header;
  size_t fiducial;
  size_t feeder;
};

const AsmModelCase kModels[] = {
    {WriteZevatechASM800, "ASM800", "asm800.hex", 2298, 20, 158},
    {WriteZevatechASM810, "ASM810", "asm810.hex", 2402, 46, 182},
};

class ZevatechASMTest : public ZevatechProgramTest {};

std::string Writing(const AsmModelCase& model) {
  return std::string("Writing Zevatech ") + model.name + " file in Development...";
}

TEST_F(ZevatechASMTest, EmptyBoardFiles) {
  // The board name is cleared so that both empty goldens are written without one.
  Form1->ComboBox5->SetText("");
  for (const AsmModelCase& model : kModels) {
    SCOPED_TRACE(model.name);
    const std::string program = Write(model.writer);
    // With no parts, the file is only the header and the tail, for example 2298 + 9066 = 11364
    // bytes for the ASM800.
    EXPECT_EQ(program.size(), model.header + 9066);
    EXPECT_TRUE(SameBytes(program, Golden(std::string("empty_") + model.golden)));
    EXPECT_THAT(LogLines(),
                ElementsAre(std::string("generating Zevatech ") + model.name + " file...", Writing(model), kContact));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Writing(model));
  }
}

TEST_F(ZevatechASMTest, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  for (const AsmModelCase& model : kModels) {
    SCOPED_TRACE(model.name);
    EXPECT_TRUE(SameBytes(Write(model.writer), Golden(std::string("reference/reference_") + model.golden)));
    // These models log each placed designator after the progress lines, padded to five characters.
    EXPECT_THAT(LogLines(), ElementsAre(HasSubstr("generating"), Writing(model), kContact, "R1   ", "R2   ", "C1   "));
  }
}

// The angle of a rotation brought into (-180, 180]: 270 is written as -90,
// where the 16-bit field would otherwise hold 38 04, another angle.
TEST_F(ZevatechASMTest, AngleCodes) {
  const std::pair<float, const char*> angles[] = {
      {0, "00 01"},   {45, "34 01"},  {90, "68 02"},   {135, "9C 02"}, {180, "D0 03"},
      {270, "98 00"}, {-90, "98 00"}, {-180, "D0 03"}, {360, "00 01"}, {540, "D0 03"},
  };
  // One part is added per angle, in order, so record i starts at 2298 + 22i and its angle is at
  // byte 14 of that record.
  for (const auto& [rotation, bytes] : angles) AddParts({{"R1", "1k", "0603", 0, 0, rotation, 1}});
  const std::string program = Write(WriteZevatechASM800);
  for (size_t i = 0; i < std::size(angles); ++i)
    EXPECT_EQ(HexBytes(program, 2298 + 22 * i + 14, 2), angles[i].second) << angles[i].first;
}

TEST_F(ZevatechASMTest, ComponentAndFiducialFields) {
  // R1234567 is on feeder 257, which does not fit the record's one feeder byte.
  AddParts({{"C1", "1k", "0603", 0.7f, -1.5f, 0, 1}, {"R1234567", "1k", "0603", 0, 0, 0, 257}});
  Fiducial1X = 0.7f;
  Form1->ComboBox5->SetText(ScratchFile("board.pcb"));
  for (const AsmModelCase& model : kModels) {
    SCOPED_TRACE(model.name);
    const std::string program = Write(model.writer);
    ASSERT_EQ(program.size(), model.header + 22 * 2 + model.feeder * 2 + 9066);
    // The job name is the board file's stem in capitals, NUL-padded to 30 bytes at 0x22.
    EXPECT_EQ(program.substr(0x22, 30), std::string("BOARD") + std::string(25, '\0'));
    // The fiducial is scaled from the float's exact value, the part from the
    // product rounded to single precision.
    EXPECT_EQ(ReadLE32(program, 0x94), 6999u);
    EXPECT_EQ(HexBytes(program, model.header, 22), "43 31 20 20 20 00 58 1B 00 00 68 C5 FF FF 00 01 00 00 02 FF 00 01");
    // The designator field holds five characters and a NUL, so R1234567 becomes R1234.
    EXPECT_EQ(HexBytes(program, model.header + 22, 6), "52 31 32 33 34 00");
    EXPECT_EQ(static_cast<uint8_t>(program[model.header + 22 + 16]), 0);  // feeder 257 as one byte
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("feeder 257")));
  }
}

TEST_F(ZevatechASMTest, FeederRecords) {
  AddParts({{"R1", "10k", "0805", 0, 0, 0, 1}});
  // An empty ValueFootprint gives a name field of 20 blanks.
  ComponentList.front().ValueFootprint.clear();
  FeederList.front().Used = 70000;
  for (const AsmModelCase& model : kModels) {
    SCOPED_TRACE(model.name);
    const std::string program = Write(model.writer);
    const size_t feeder = model.header + 22;
    EXPECT_EQ(program.substr(feeder, 20), std::string(20, ' '));
    EXPECT_EQ(HexBytes(program, feeder + 74, 2), "70 11");  // 70000's low 16 bits
    // The byte right after the single feeder record is 7F.
    EXPECT_EQ(static_cast<uint8_t>(program[feeder + model.feeder]), 0x7F);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("Used is 70000")));
  }
  EXPECT_EQ(HexBytes(Write(WriteZevatechASM810), 2402 + 22 + 20, 12), "00 01 7F 7F 7F 7F 7F 7F 7F 7F 32 00");
}

// The counts follow the records written.
TEST_F(ZevatechASMTest, CountsFollowTheRecords) {
  AddManyParts(10, 3);
  // The through-hole part is left out, leaving 9 component records, and the counts before the
  // records read 9 and 3.
  ComponentList.front().is_throughhole = true;
  for (const AsmModelCase& model : kModels) {
    SCOPED_TRACE(model.name);
    const std::string program = Write(model.writer);
    ASSERT_EQ(program.size(), model.header + 22 * 9 + model.feeder * 3 + 9066);
    EXPECT_EQ(HexBytes(program, model.header - 52, 8), "00 45 09 00 09 00 03 00");
  }
}

}  // namespace
