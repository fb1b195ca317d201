/*
 * Checks InitFeederParameters and the values GenerateFeeders leaves in a feeder's parameter
 * fields. Initialisation resets ParamBlocks to a fixed 152-byte default and clears ParamString and
 * the cost, rotation, MALI and Opt fields. It rebuilds the feeder's Components list from the
 * components linked to it, in list order, and takes is_throughhole from them. Class rules then
 * look at the first component's designator letter, pattern and Comment_Value, and a later matching
 * rule overrides an earlier one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "test_support.h"

namespace {

class FeederParameters : public FeederBoardTest {};

TEST_F(FeederParameters, BlocksAndDefaultsByteForByte) {
  // The ten blocks as the Juki writers copy them, block 0 first.
  const std::vector<uint8_t> expected = {
      0x00, 0x00, 0xD4, 0x30, 0x00, 0x00, 0x7C, 0x15, 0x00, 0x00, 0x02, 0x00, 0x88, 0x13, 0xD0, 0x07,  //
      0x31, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00,  //
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                                  //
      0x00, 0x00, 0x42, 0xF5, 0xFF, 0xFF, 0x42, 0xF5, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x7A, 0x3F, 0x00, 0x00, 0x28, 0x23, 0x00, 0x00,  //
      0xDB, 0x1A, 0x00, 0x00, 0x6D, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1E, 0x00,                                            //
      0x1E, 0x00, 0x1E, 0x00, 0x1E, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                //
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                                                  //
      0, 0, 0, 0, 0, 0, 0, 0,
  };
  // Guards the table length first, so a short table fails here rather than in the vector
  // comparison.
  ASSERT_EQ(expected.size(), 152u);

  AddComponent({"X1", "thing", "odd"}).is_throughhole = true;
  GenerateFeeders();
  T_Feeder& feeder = FeederList.front();
  // Stale values from an earlier use of the record are overwritten.
  feeder.ParamString.fill(0x55);
  feeder.ParamBlocks.fill(0x55);
  feeder.Cost = feeder.PartTotalCost = feeder.Rotation = 9;
  feeder.MALI = feeder.Opt = 3;
  // Every field was filled with non-default values beforehand, so each expectation below shows
  // that initialisation writes the field rather than leaving it as it was.
  InitFeederParameters(feeder);

  EXPECT_EQ(std::vector<uint8_t>(feeder.ParamBlocks.begin(), feeder.ParamBlocks.end()), expected);
  EXPECT_EQ(std::vector<uint8_t>(feeder.ParamString.begin(), feeder.ParamString.end()), std::vector<uint8_t>(21, 0));
  EXPECT_TRUE(feeder.is_throughhole);
  EXPECT_EQ(feeder.Cost, 0);
  EXPECT_EQ(feeder.PartTotalCost, 0);
  EXPECT_EQ(feeder.Rotation, 0);
  EXPECT_EQ(feeder.MALI, 0);
  EXPECT_EQ(feeder.Opt, 0);
  // No class rule matches "X": the defaults stay.
  EXPECT_EQ(feeder.Nozzle, 1);
  EXPECT_EQ(feeder.Head, 1);
  EXPECT_EQ(feeder.Height, 0);
  EXPECT_EQ(feeder.TYPE, 0);
  EXPECT_TRUE(feeder.C05Flag);
  ASSERT_EQ(feeder.Components.size(), 1u);
  EXPECT_EQ(feeder.Components.front(), &ComponentList.front());
}

// Each row gives a part and the parameters expected after generation. The comment value can move a
// part to another class: 100nF and 1pF in 0805 differ in Height, Head and C05Flag.
TEST_F(FeederParameters, ClassRulesLaterMatchWins) {
  struct Case {
    PartSpec part;
    float value;
    int height, head, type, pcnt, slv;
    bool c05;
  };
  const Case cases[] = {
      {{"R1", "10K", "0603"}, 0, 1, 2, 0, 1, 3, false},
      {{"r12", "10K", "0805"}, 0, 1, 2, 0, 1, 3, false},         // lower-case designator letter
      {{"R7", "10K", "AXIAL0.4"}, 0, 0, 1, 0, 0, 0, true},       // no rule: defaults
      {{"C4", "100nF", "0805"}, 100e-9f, 2, 2, 0, 1, 3, true},
      {{"C5", "1pF", "0805"}, 1e-12f, 3, 3, 0, 1, 3, false},
      {{"C6", "", "0805"}, 1e-30f, 3, 3, 0, 1, 3, false},         // no value
      {{"L1", "10uH", "1210"}, 0, 3, 3, 0, 1, 3, false},
      {{"Q1", "BC847", "SOT23"}, 0, 1, 3, 0, 1, 3, true},
      {{"O1", "16MHz", "HC49"}, 0, 5, 3, 2, 1, 3, true},
      {{"U3", "MCU", "TQFP44"}, 0, 1, 1, 15, 1, 3, true},
      {{"U4", "MCU", "tqfp44"}, 0, 3, 1, 2, 1, 3, true},          // footprint tests are case-sensitive
      {{"I1", "PLD", "PLCC44"}, 0, 4, 3, 5, 1, 3, true},
      {{"D2", "red", "LED0805"}, 0, 4, 3, 5, 1, 3, true},
      {{"C9", "10uF", "CaseB"}, 10e-6f, 4, 1, 2, 1, 3, true},     // tantalum
      {{"U5", "FPGA", "PQFP208"}, 0, 1, 1, 15, 1, 3, true},
      {{"", "odd", "0805"}, 0, 0, 1, 0, 0, 0, true},              // no designator letter
  };
  for (const auto& c : cases) {
    ComponentList.clear();
    // Comment_Value is set directly, so the rules see the listed number whatever the comment text
    // reads.
    AddComponent(c.part).Comment_Value = c.value;
    GenerateFeeders();
    const T_Feeder& f = FeederList.front();
    const std::string name = c.part.designator + " " + c.part.pattern;
    EXPECT_EQ(f.Height, c.height) << name;
    EXPECT_EQ(f.Head, c.head) << name;
    // Nozzle stays 1 and LCNT stays 0 in every row, so none of these rules changes them.
    EXPECT_EQ(f.Nozzle, 1) << name;
    EXPECT_EQ(f.TYPE, c.type) << name;
    EXPECT_EQ(f.PCNT, c.pcnt) << name;
    EXPECT_EQ(f.SLV, c.slv) << name;
    EXPECT_EQ(f.LCNT, 0) << name;
    EXPECT_EQ(f.C05Flag, c.c05) << name;
  }
}

TEST_F(FeederParameters, FirstComponentClassifiesTheFeeder) {
  // R1 and U1 match in comment and pattern yet get two feeders, so the designator letter also
  // separates feeders.
  AddComponents({{"R1", "X", "0805"}, {"U1", "X", "0805"}});
  GenerateFeeders();
  ASSERT_EQ(FeederList.size(), 2u);
  // Put U1 on R1's feeder; a rebuild lists both, R1 first.
  ComponentList.back().Feeder = &FeederList.front();
  InitFeederParameters(FeederList.front());
  EXPECT_EQ(FeederList.front().Components.size(), 2u);
  // Head 2 and C05Flag false are what the R rule gives, so R1, listed first, classifies the shared
  // feeder.
  EXPECT_EQ(FeederList.front().Head, 2);
  EXPECT_FALSE(FeederList.front().C05Flag);
}

TEST_F(FeederParameters, FeederWithoutComponentsKeepsTheDefaults) {
  T_Feeder& feeder = FeederList.emplace_back();
  feeder.is_throughhole = true;
  // With no linked components, Components stays empty, is_throughhole is cleared and the defaults
  // remain, including the block default.
  InitFeederParameters(feeder);
  EXPECT_TRUE(feeder.Components.empty());
  EXPECT_FALSE(feeder.is_throughhole);
  EXPECT_EQ(feeder.Head, 1);
  EXPECT_EQ(feeder.ParamBlocks[2], 0xD4);
}

}  // namespace
