#include "machines/writer_frame.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "hex_golden.h"
#include "machine_test_support.h"
#include "machines/header_dump.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/record_builder.h"
#include "model/process_run.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class WriterFrameTest : public MachineWriterTest {};

// The placed-component walk: only an exact "NF", a through-hole part and a
// part without a feeder are left out.
TEST_F(WriterFrameTest, PlacedComponentWalk) {
  AddParts({
      {"C1", "NF", "0805", 0, 0, 0, 1},     // comment exactly NF: out
      {"C2", "10k", "NF", 0, 0, 0, 1},      // pattern exactly NF: out
      {"C3", "10k", "nf", 0, 0, 0, 1},      // lower case: in
      {"C4", "NF ", "0805", 0, 0, 0, 1},    // NF and a blank: in
      {"C5", "10k", "NFX", 0, 0, 0, 1},     // longer text: in
      {"C6", "10k", "0805", 0, 0, 0, 0},    // no feeder: out
      {"C7", "10k", "0805", 0, 0, 0, 1, true},  // through-hole: out
  });
  std::vector<std::string> walked;
  ForEachPlacedComponent([&](const T_Component& c) { walked.push_back(c.Designator); });
  EXPECT_THAT(walked, ElementsAre("C3", "C4", "C5"));
  EXPECT_EQ(CountPlacedComponents(), 3);
}

TEST_F(WriterFrameTest, NamesFollowTheTwoOptions) {
  AddParts({{"R 1", "10 k", "0805", 0, 0, 0, 1}});
  const T_Component& c = ComponentList.front();
  EXPECT_EQ(PartNameText(c), "10 k");
  EXPECT_EQ(DesignatorText(c, true), "R 1");
  Form1->CheckBox21->SetChecked(true);
  Form1->CheckBox18->SetChecked(true);
  EXPECT_EQ(PartNameText(c), "10k[0805]");
  EXPECT_EQ(DesignatorText(c, true), "R1_10k_0805");
  EXPECT_EQ(DesignatorText(c, false), "R 1");
}

TEST_F(WriterFrameTest, FeederWithoutComponentsGivesEmptyTextsAndOneWarning) {
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.FeederID = 7;
  WriterRun run;
  EXPECT_EQ(run.FirstComponent(feeder).Comment, "");
  EXPECT_EQ(run.FirstComponent(feeder).Pattern, "");
  EXPECT_THAT(LogLines(), ElementsAre("warning: feeder 7 feeds no component; its part texts are left empty"));
}

// Lengths are the float's exact value times the scale, cut toward zero;
// what no 32-bit field can hold is held at its limit, with one warning.
TEST_F(WriterFrameTest, WholeUnits) {
  struct Case {
    float mm;
    double scale;
    int32_t units;
  };
  const Case cases[] = {
      {25.4f, 1000, 25399}, {-0.0005f, 1000, 0},  {-1.0009f, 1000, -1000}, {12.7f, 1000, 12699},
      {0.7f, 10000, 6999},  {-0.7f, 10000, -6999}, {50.8f, 1000, 50799},
  };
  WriterRun run;
  for (const auto& c : cases) EXPECT_EQ(run.WholeUnits(c.mm, c.scale), c.units) << c.mm;
  EXPECT_TRUE(LogLines().empty());

  EXPECT_EQ(RecordBuilder().LittleEndian32(run.WholeUnits(0.7f, 10000)).Data(), ParseHexGolden("57 1B 00 00"));
  EXPECT_EQ(RecordBuilder().LittleEndian32(run.WholeUnits(-0.7f, 10000)).Data(), ParseHexGolden("A9 E4 FF FF"));

  EXPECT_EQ(run.Micrometres(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(run.Micrometres(1e12f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(run.Micrometres(-1e12f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(WriterFrameTest, FieldSafetyReplacesBreakingCharactersOnce) {
  WriterRun run;
  EXPECT_EQ(run.FieldSafe("R1", "()\r\n", '_', "R1"), "R1");
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(run.FieldSafe("R(1)\n", "()\r\n", '_', "R(1)\n"), "R_1__");
  EXPECT_EQ(run.FieldSafe("R(1)\n", "()\r\n", '_', "R(1)\n"), "R_1__");
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("part R(1) "));
}

TEST_F(WriterFrameTest, RecordFields) {
  RecordBuilder record;
  record.Byte(0x1FF).LittleEndian16(0x1234).BigEndian16(0x1234).LittleEndian32(0xA1B2C3D4).BigEndian32(0xA1B2C3D4);
  record.LowBytes(0x00ABCDEF, 3).NulPaddedText("ABCD", 4).NulPaddedText("AB", 4).BlankPaddedText("ABCDEF", 4);
  record.BlankPaddedText("A", 3).Fill(0x7F, 2).Constant("00 ×2; D6 01");
  EXPECT_EQ(record.Data(), ParseHexGolden(R"(
      FF                       # the low byte only
      34 12   12 34            # 16-bit LE, BE
      D4 C3 B2 A1   A1 B2 C3 D4
      EF CD AB                 # three low bytes
      41 42 43 44              # a text of exactly its width: no 00
      41 42 00*2
      41 42 43 44              # cut at its width
      41 20*2
      7F*2
      00 00 D6 01
  )"));
}

TEST_F(WriterFrameTest, ConstantRowNotation) {
  struct Case {
    const char* notation;
    const char* hex;
  };
  const Case cases[] = {
      {"00 ×6; D6 01", "00*6 D6 01"}, {"7F ×14", "7F*14"}, {"7F×3", "7F*3"},
      {"20*2;0a", "20 20 0A"},         {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstantRow(c.notation), ParseHexGolden(c.hex)) << c.notation;
  std::string bytes;
  for (const char* bad : {"0G", "×3", "123", "00 ×", "00 ×0"}) EXPECT_FALSE(ParseConstantRow(bad, bytes)) << bad;
}

TEST_F(WriterFrameTest, HexGoldenReader) {
  EXPECT_EQ(ParseHexGolden("# only a comment\n\n01 ff\r\n00*3 # run\n7F×2\n"),
            std::string("\x01\xFF\0\0\0\x7F\x7F", 7));
}

// The ".PIG" dump is binary: a value byte 0A stays one byte.
TEST_F(WriterFrameTest, HeaderDump) {
  EXPECT_EQ(HeaderDumpEntry(1, 10856), (std::array<uint8_t, 4>{0x01, 0x68, 0x2A, 0x00}));
  EXPECT_EQ(HeaderDumpEntry(2, 0x0A0B0C0D), (std::array<uint8_t, 4>{0x02, 0x0D, 0x0C, 0x00}));
  std::array<uint32_t, 12> values{};
  values[0] = 10856;
  values[3] = 0x0A0A0A;
  ASSERT_TRUE(WriteHeaderDump(values));
  const std::string text = Output("board.TST");
  EXPECT_EQ(text.substr(0, 26), "01 68 2A 00 \r\n02 00 00 00 ");
  EXPECT_EQ(text.size(), 12u * 14u);
  const std::string bytes = Output("board.PIG");
  ASSERT_EQ(bytes.size(), 48u);
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x04\x0A\x0A\x0A", 4));
  EXPECT_THAT(LogLines(), ElementsAre(ScratchFile("board.PIG")));
}

TEST_F(WriterFrameTest, ProgressLines) {
  AnnounceUnfinishedWriter("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                           "Writing Zevatech 570 file in Development...");
  EXPECT_THAT(LogLines(), ElementsAre("generating Zevatech 570 file...", "Writing Zevatech 570 file in Development...",
                                      "Contact the author if you can help with fixes..."));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Zevatech 570 file in Development...");
}

// A program file that cannot be opened: one line, no file, no progress.
TEST_F(WriterFrameTest, UnopenableProgramFile) {
  AddReferenceBoard();
  for (const std::string& path : {std::string(), ScratchFile("missing/program.POS")}) {
    Form1->Memo1->Lines.Clear();
    Form1->Edit2->SetText(path);
    WritePanasonicMV2F(nullptr);
    EXPECT_THAT(LogLines(), ElementsAre("cannot open file " + path));
    EXPECT_FALSE(Exists("board.BRD"));
    EXPECT_FALSE(Exists("setup.SET"));
  }
}

// No writer writes over its input: an Eagle board board.BRD would otherwise
// become the Panasonic board file.
TEST_F(WriterFrameTest, InputIsNeverOverwritten) {
  AddReferenceBoard();
  const std::string input = ScratchFile("board.BRD");
  WriteFile(input, "<?xml version=\"1.0\"?>\n");
  Form1->ComboBox5->SetText(input);
  WritePanasonicMV2F(nullptr);
  EXPECT_EQ(ReadFile(input), "<?xml version=\"1.0\"?>\n");
  EXPECT_EQ(LogLines().back(), InputOverwriteRefusal(input));
  EXPECT_EQ(Output("program.POS"), "");
  EXPECT_FALSE(Exists("setup.SET"));

  Form1->Edit2->SetText(input);
  WritePanasonicBM123(nullptr);
  EXPECT_EQ(ReadFile(input), "<?xml version=\"1.0\"?>\n");
}

}  // namespace
