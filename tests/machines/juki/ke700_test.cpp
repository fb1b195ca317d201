// The Juki KE750/KE760, KE710/KE720 and KE730/KE740 programs.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "feeders/feeder_parameters.h"
#include "juki_test_support.h"
#include "machines/hex_golden.h"
#include "machines/juki/juki_writers.h"

namespace {

using testing::ElementsAre;

class JukiKE700Test : public JukiWriterTest {
 protected:
  // Clears the memo so each run's log stands alone; every writer tested here writes program.POS.
  std::string Write(const std::function<void()>& writer) {
    Form1->Memo1->Lines.Clear();
    writer();
    return Output("program.POS");
  }
  std::string KE750(const std::string& model = "750") {
    return Write([&] { WriteJukiKE750(nullptr, model); });
  }
  std::string KE710(const std::string& model = "710") {
    return Write([&] { WriteJukiKE710(nullptr, model); });
  }
  std::string KE730() {
    return Write([] { WriteJukiKE730(nullptr, "730"); });
  }
  std::string KE740() {
    return Write([] { WriteJukiKE740(nullptr); });
  }
  // Only touches feeders already present, so it must run after the board is added and before
  // writing. The golden files depend on these parameter blocks.
  static void UseDefaultParameters() {
    for (auto& feeder : FeederList) feeder.ParamBlocks = kDefaultFeederParamBlocks;
  }
  std::string Golden(const std::string& name) { return ReadHexGolden(TestDataPath("machines/juki/" + name)); }
};

TEST_F(JukiKE700Test, EmptyBoardFiles) {
  // One board and all sizes zero, as the empty golden files were written with.
  SetPanel("1", "1", "0", "0", "0", "0", "0", "0");
  const std::string ke750 = KE750();
  // 95076 and 14168 are the KE750 and KE730 lengths with no placements and no feeders.
  EXPECT_EQ(ke750.size(), 95076u);
  EXPECT_TRUE(SameBytes(ke750, Golden("ke750_empty.G3C")));
  const std::string ke730 = KE730();
  EXPECT_EQ(ke730.size(), 14168u);
  EXPECT_TRUE(SameBytes(ke730, Golden("ke730_empty.G3C")));

  // The job text loses its blank and turns upper case.
  const std::string input = ScratchFile("my board.pcb");
  WriteFile(input, "|RECORD=Board|FILENAME=my board.pcb\n");
  Form1->ComboBox5->SetText(input);
  const std::string ke710 = KE710();
  EXPECT_EQ(ke710.size(), 34380u);
  EXPECT_TRUE(SameBytes(ke710, Golden("ke710_empty.G2C")));
  // The 720 model gives byte-for-byte the same file as the 710.
  EXPECT_EQ(ke710, KE710("720"));
}

TEST_F(JukiKE700Test, ReferenceBoardFiles) {
  AddJukiReferenceBoard();
  UseDefaultParameters();
  EXPECT_TRUE(SameBytes(KE750(), Golden("reference/ke750.G3C")));
  const std::string progress = "Writing Juki KE750 series  in progress...";
  // Unlike the 2070 writer, each written designator is logged once.
  EXPECT_THAT(LogLines(), ElementsAre(progress, "Contact the author if you can help with fixes...", "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), progress);

  EXPECT_TRUE(SameBytes(KE730(), Golden("reference/ke730.G3C")));
  EXPECT_THAT(LogLines(), ElementsAre("Writing Juki KE730 series  in progress...",
                                      "Contact the author if you can help with fixes...", "R1", "R2", "C1"));
}

// The KE740 is the KE730 file with six fixed header values, and announces
// itself as unfinished.
TEST_F(JukiKE700Test, KE740IsTheKE730WithSixFixedValues) {
  AddJukiReferenceBoard();
  UseDefaultParameters();
  std::string ke740 = KE740();
  EXPECT_THAT(LogLines(), ElementsAre("generating Juki KE740 file...", "Writing Juki KE740 file in Development...",
                                      "Contact the author if you can help with fixes...", "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Juki KE740 file in Development...");
  // Six two-byte fields differ from the KE730 file. Copying the KE730 bytes into each must make
  // the files equal, which shows no other byte differs.
  const std::pair<size_t, const char*> fixed[] = {{70, "18 5E"}, {76, "F8 A0"}, {86, "E8 79"},
                                                  {96, "1A B4"}, {102, "82 A1"}, {108, "42 A1"}};
  const std::string ke730 = KE730();
  for (const auto& [at, hex] : fixed) {
    EXPECT_EQ(HexBytes(ke740, at, 2), hex) << at;
    ke740.replace(at, 2, ke730, at, 2);
  }
  EXPECT_TRUE(SameBytes(ke740, ke730));
}

TEST_F(JukiKE700Test, ModelsDifferOnlyInByte32AndAnotherModelIsRefused) {
  AddJukiReferenceBoard();
  const std::string ke750 = KE750("750");
  std::string ke760 = KE750("760");
  EXPECT_THAT(LogLines(), testing::Contains("Writing Juki KE760 series  in progress..."));
  // Byte 32 is the only model-dependent byte: 0x08 for 750 and 0x07 for 760.
  EXPECT_EQ(ke750[32], 0x08);
  EXPECT_EQ(ke760[32], 0x07);
  ke760[32] = 0x08;
  EXPECT_TRUE(SameBytes(ke760, ke750));

  // Without its model row the file would be 16 bytes short throughout.
  std::filesystem::remove(ProgramPath());
  // The earlier file was removed first, so Exists shows that model 770 wrote nothing.
  KE750("770");
  EXPECT_FALSE(Exists("program.POS"));
  EXPECT_THAT(LogLines(), ElementsAre("error: the Juki KE750 program is written for the models 750 and 760, not "
                                      "\"770\": nothing was written"));
}

// The reference board holds a through-hole part with a feeder and a part
// not fitted: the counts and the offsets made from them follow the three
// records written, so each offset finds its table.
TEST_F(JukiKE700Test, CountsAndOffsetsFollowTheRecordsWritten) {
  AddJukiReferenceBoard();
  // Five parts are counted, but only three records are written, because J1 is through-hole and
  // U1's comment is NF.
  ASSERT_EQ(NumberOfComponents, 5);
  struct Layout {
    const char* name;
    std::function<std::string()> write;
    size_t components, feeders_at_field, feeder_record;
    bool upper_case;
  };
  const Layout layouts[] = {
      {"KE750", [&] { return KE750(); }, 3304, 60, 216, false},
      {"KE710", [&] { return KE710(); }, 1628, 60, 88, true},
      {"KE730", [&] { return KE730(); }, 1656, 60, 166, true},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    const std::string program = l.write();
    // Offset 50 holds the start of the component table as 32 bits, and offset 58 holds the record
    // count of 3.
    EXPECT_EQ(ReadLE32(program, 50), l.components);
    EXPECT_EQ(ReadLE16(program, 58), 3u);
    // Only the low 16 bits are compared. For the KE750 the feeder table starts at 3304 + 3 × 24 =
    // 3376, and the next feeder record, 216 bytes on, begins with "100" from 100nF.
    const uint32_t feeders = ReadLE32(program, l.feeders_at_field) & 0xFFFF;
    EXPECT_EQ(feeders, l.components + 3 * 24);
    EXPECT_EQ(program.substr(feeders, 4), l.upper_case ? "10K " : "10k ");
    EXPECT_EQ(program.substr(feeders + l.feeder_record, 3), "100");
  }
}

}  // namespace
