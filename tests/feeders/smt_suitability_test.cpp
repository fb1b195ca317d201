/*
 * Tests CheckSMTSuitability on boards built by AddComponent and GenerateFeeders: it sets
 * NoSMTComponents and NoSMTFeeders and logs a count line, a verdict block and "Success".
 * kNotSuitable and kSchematic hold the expected verdict blocks, and Join concatenates line groups
 * into one expected log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kNotSuitable = {
    "This file is not suitable for running on an SMT machine",
    "as it contains ThroughHole components or NF (Not fitted Components)",
    "Adjust the 'Select Component type to Process' Dropdown List to SMT only Component Options",
    "Also check the Omit NF and Blank Comment Checkboxes",
};
const Lines kSchematic = {
    "These files having been generated from a Schematic, they have no component XYR information.",
    "Also we cannot tell if a component is SMT or Throughhole",
    ",however the generated files can be used with caution for Feeder Setup and BOM/Accounting purposes",
};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SMTSuitability : public FeederBoardTest {};

TEST_F(SMTSuitability, AllSurfaceMountBoardIsSuitable) {
  AddComponents({{"R1", "10K", "0805"}, {"C1", "nf", "0603"}});  // lower-case nf is a value
  GenerateFeeders();
  CheckSMTSuitability();
  EXPECT_EQ(NoSMTComponents, 2);
  EXPECT_EQ(NoSMTFeeders, 2);
  EXPECT_EQ(LogLines(), (Lines{"NoSMTFeeders = 2  NoSMTComponents = 2",
                               "This file is suitable for running on an SMT machine", "Success"}));
}

// Of 50 components, the 48 10K resistors count as SMT. The NF resistor and the through-hole header
// do not, and the log reports those 2 separately after the not-suitable lines.
TEST_F(SMTSuitability, ThroughHoleAndNotFittedPartsMakeItUnsuitable) {
  for (int i = 1; i <= 48; ++i) AddComponent({"R" + std::to_string(i), "10K", "0805"});
  AddComponent({"R99", "NF", "0805"});
  AddComponent({"J1", "HDR", "DIP8"}).is_throughhole = true;
  GenerateFeeders();
  CheckSMTSuitability();
  EXPECT_EQ(NoSMTComponents, 48);
  EXPECT_EQ(NoSMTFeeders, 2);  // the 10K and NF feeders; the header feeder is through-hole
  EXPECT_EQ(LogLines(), Join({{"NoSMTFeeders = 2  NoSMTComponents = 48"},
                              kNotSuitable,
                              {"This file contains 2 throughhole or NF (Not fitted) components", "Success"}}));
}

// With no components, only the count line and Success are logged, with no verdict block.
TEST_F(SMTSuitability, EmptyBoardGetsCountLineAndSuccessOnly) {
  GenerateFeeders();
  CheckSMTSuitability();
  EXPECT_EQ(LogLines(), (Lines{"NoSMTFeeders = 0  NoSMTComponents = 0", "Success"}));
}

// A schematic board gets the schematic lines in place of either verdict, even though both parts
// count as SMT.
TEST_F(SMTSuitability, SchematicNeverGetsTheSuitableVerdict) {
  AddComponents({{"R1", "10K", ""}, {"U1", "LM358", ""}});
  BoardInfo.FromSchematic = true;
  GenerateFeeders();
  CheckSMTSuitability();
  EXPECT_EQ(LogLines(), Join({{"NoSMTFeeders = 2  NoSMTComponents = 2"}, kSchematic, {"Success"}}));
}

// A component with no feeder is not counted as SMT and is reported among the not-fitted parts;
// index 5 follows the count line and the four kNotSuitable lines.
TEST_F(SMTSuitability, ComponentWithoutFeederIsCountedAsNotPlaced) {
  AddComponent({"R1", "10K", "0805"});
  // Set by hand because GenerateFeeders is skipped here.
  NumberOfComponents = 1;  // no feeders generated
  CheckSMTSuitability();
  EXPECT_EQ(NoSMTComponents, 0);
  EXPECT_EQ(LogLines().back(), "Success");
  EXPECT_EQ(LogLines()[5], "This file contains 1 throughhole or NF (Not fitted) components");
}

}  // namespace
