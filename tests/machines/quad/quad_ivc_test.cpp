// The Quad IVc program: the reference board against a golden file written
// from the format's layout, the unfinished-format lines, and the origins
// it keeps in the panel record.
#include <gmock/gmock.h>

#include "machines/hex_golden_blocks.h"
#include "machines/machine_test_support.h"
#include "machines/quad/quad_writer.h"
#include "outputs/panel_settings.h"

namespace {

using testing::ElementsAre;

class QuadIVcTest : public MachineWriterTest {
 protected:
  // Use counts as feeder generation leaves them.
  void CountUses() {
    for (T_Feeder& feeder : FeederList) feeder.Used = static_cast<int>(feeder.Components.size());
  }
};

TEST_F(QuadIVcTest, ReferenceBoard) {
  AddReferenceBoard();
  CountUses();
  WriteQuadIVc(nullptr);
  EXPECT_TRUE(SameAsHexGolden(Output("program.POS"), TestDataPath("machines/quad/reference_ivc.DAT.hex")));
  EXPECT_THAT(LogLines(), ElementsAre("generating Quad IVc file...", "Writing Quad IVc in Development...",
                                      "Contact the author if you can help with fixes...", "R1", "R2", "C1"));
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Writing Quad IVc file in Development...");
}

// The writer keeps the Origin Calculator's four origins in the panel record
// (the first board's for later readers), whatever the record held before.
TEST_F(QuadIVcTest, KeepsTheOriginsInThePanelRecord) {
  AddReferenceBoard();
  Form1->Edit15->SetText("7.25");
  Form1->Edit16->SetText("x");
  PanelSettings.Board1OriginY = 99;
  PanelSettings.GapX = 42;
  WriteQuadIVc(nullptr);
  EXPECT_EQ(PanelSettings.Board1OriginX, 7.25f);
  EXPECT_EQ(PanelSettings.Board1OriginY, 0.0f);
  EXPECT_EQ(PanelSettings.PCBOriginX, 1.5f);
  EXPECT_EQ(PanelSettings.PCBOriginY, 2.5f);
  EXPECT_EQ(PanelSettings.GapX, 42.0f);  // nothing else is loaded
}

}  // namespace
