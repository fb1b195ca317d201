// PROCESS end to end on a hand-written OrCAD Layout MIN board: the reader
// is wired in, every part keeps its side and its pads land where its
// rotation and mirror put them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

using ProcessOrcadTest = BoardTest;

// The part of that designator, checked to be centred at (x, y) mm.
const T_Component* PartCentredAt(const std::string& designator, float x, float y) {
  for (const T_Component& c : ComponentList) {
    if (c.Designator != designator) continue;
    EXPECT_NEAR(c.MidX, x, 1e-4);
    EXPECT_NEAR(c.MidY, y, 1e-4);
    return &c;
  }
  ADD_FAILURE() << designator << " not placed";
  return nullptr;
}

TEST_F(ProcessOrcadTest, SixPartsThroughProcess) {
  ProcessCopyOf("orcad/six_parts.MIN", "six_parts.MIN");

  const std::vector<std::string> lines = LogLines();
  const auto logged = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(logged("ORCAD ASCII MIN file in development!..."));
  EXPECT_FALSE(logged("Reading OrCAD MIN files is not available yet"));
  EXPECT_TRUE(logged("Radstack 1.574 1.574 T60, MUL, ROUND"));
  EXPECT_TRUE(logged("Radstack 0.500 0.300 SMD50X30, TOP, RECTANGLE"));
  EXPECT_TRUE(logged("SYM 12 \"R0805_12\"  0.00  0.00 Padstack:2 "));
  EXPECT_TRUE(logged("COMP 2 \"R2\" 40.00 20.00 \"22k\" Sym:12, Package:\"R0805\""));
  EXPECT_TRUE(logged("COMP 5 \"R5\" 20.00 60.00 \"10 uF\" Sym:15, Package:\"R0805\""));
  EXPECT_TRUE(logged("File has: 62 lines of code"));
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");

  struct Expected {
    const char* designator;
    int symbol;
    float x, y, rotation;
    float pin1_dx, pin1_dy;  // pin 1 sits at (1, 0) mm in every symbol
    bool is_top;
    const char* layer;
  } expected[] = {
      {"R1", 11, 20, 20, 0, 1, 0, true, "TOP"},       {"R2", 12, 40, 20, 90, 0, 1, true, "TOP"},
      {"R3", 13, 60, 20, 180, -1, 0, true, "TOP"},    {"R4", 14, 80, 20, 270, 0, -1, true, "TOP"},
      {"R5", 15, 20, 60, 0, -1, 0, false, "BOTTOM"}, {"J1", 16, 60, 60, 0, -1, 0, false, "MUL"},
  };
  // The via is gone.
  ASSERT_EQ(ComponentList.size() + FiducialList.size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.designator);
    const T_Component* c = PartCentredAt(e.designator, e.x, e.y);
    if (!c) continue;
    EXPECT_FLOAT_EQ(c->Rotation, e.rotation);
    EXPECT_EQ(c->is_top, e.is_top);
    EXPECT_EQ(c->Layer, e.layer);
    const auto pin1 = std::find_if(PadList.begin(), PadList.end(), [&](const T_Pad& p) {
      return p.SymbolNumber == e.symbol && p.PinNumber == 1;
    });
    ASSERT_NE(pin1, PadList.end());
    EXPECT_NEAR(pin1->X - c->MidX, e.pin1_dx, 1e-4);
    EXPECT_NEAR(pin1->Y - c->MidY, e.pin1_dy, 1e-4);
  }
  // The component dump replaced the reader's trace.
  EXPECT_NE(ReadFile(ScratchFile("six_parts.TST")).find("R5"), std::string::npos);
}

// Before: positions stayed in the file's frame, measured from a datum at
// the board's centre, and R1, R2 and R3 were erased for bad XY locations.
TEST_F(ProcessOrcadTest, ADesignAroundItsCentreKeepsEveryPart) {
  ProcessCopyOf("orcad/centre_datum.MIN", "centre_datum.MIN");
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("erased for bad XY Location"), std::string::npos) << line;
  EXPECT_EQ(Form1->Edit30->Text(), "100.00");
  EXPECT_EQ(Form1->Edit37->Text(), " 80.00");
  const struct {
    const char* designator;
    float x, y;
  } expected[] = {{"R1", 20, 20}, {"R2", 80, 20}, {"R3", 20, 60}, {"R4", 80, 60}, {"Q1", 50, 40}};
  ASSERT_EQ(ComponentList.size(), std::size(expected));
  for (const auto& e : expected) PartCentredAt(e.designator, e.x, e.y);
}

}  // namespace
