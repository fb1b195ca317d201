#include "model/classify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <list>
#include <optional>

#include "app/form1.h"
#include "test_support.h"

namespace {

struct ClassifyCase {
  const char* designator;
  const char* comment;
  const char* pattern;
  bool blank_is_nf;  // CheckBox8
  bool code_rule;    // CheckBox20
  const char* want_comment;
  const char* want_type;  // "" when no rule sets it
  std::optional<float> want_value;  // nullopt: no value read (1e-15)
  const char* want_designator;
  bool want_log;
};

const ClassifyCase kCases[] = {
    {"R1", "10K 1% 0.25W", "0805", false, false, "10.00k 0.25W 1%", "RES", 10000.0f, "R1", true},
    {"C3", "100nF 50V X7R", "0603", false, false, "100.00n X7R 50V", "CAP", 1e-7f, "C3", true},
    {"C5", "4u7", "0805", false, false, " 4.70u", "CAP", 4.7e-6f, "C5", true},
    {"L1", "10uH", "1210", false, false, "10.00u", "IND", 1e-5f, "L1", true},
    {"R2", "4R7", "0603", false, false, " 4.70 ", "RES", 4.7f, "R2", true},
    {"C1", "104", "0603", false, true, "100.00n", "CAP", 1e-7f, "C1", true},
    {"R1", "104", "0603", false, true, "100.00k", "RES", 100000.0f, "R1", true},
    // A value ending in a letter keeps the prefix reading under the code rule.
    {"R1", "10K", "0603", false, true, "10.00k", "RES", 10000.0f, "R1", true},
    // The code rule reads only a trailing digit; "2.5%" used to give 10^-11.
    {"R9", "47.", "0603", false, true, "47.00 ", "RES", 47.0f, "R9", true},
    // A bare number is the value only when no word with a unit or prefix
    // letter is: "100 47" below. A power fraction is one word, the power:
    // "10K 1/4W" once printed "4W", and "1/4W" alone had the value 1.
    {"R7", "10K 1/4W", "0805", false, false, "10.00k 1/4W", "RES", 10000.0f, "R7", true},
    {"R7", "1/4W", "0805", false, false, "blank 1/4W", "RES", std::nullopt, "R7", true},
    {"R7", "10K/1/8W/1%", "0805", false, false, "10.00k 1/8W 1%", "RES", 10000.0f, "R7", true},
    {"Z1", "5V1", "SOD80", false, false, "5.1V", "ZENER", std::nullopt, "Z1", true},
    {"Z2", "3V3", "SOD80", false, false, "3.3V", "ZENER", std::nullopt, "Z2", true},
    {"U1", "74HC00", "SO14", false, false, "74HC00", "LOGIC", std::nullopt, "U1", true},
    {"R8", "", "0603", true, false, "NF", "RES", std::nullopt, "R8", true},
    {"R8", "", "0603", false, false, "blank", "RES", std::nullopt, "R8", true},
    {"R3", "1% 0.25W", "0805", true, false, "NF 0.25W 1%", "RES", std::nullopt, "R3", true},
    {"R3", "1% 0.25W", "0805", false, false, "blank 0.25W 1%", "RES", std::nullopt, "R3", true},
    {"C9", "CAP 10uF", "1206", false, false, "CAP 10uF", "CAP", std::nullopt, "C9", false},
    {"R6", "SMD-0805", "R_0805", false, false, "SMD-0805", "RES", std::nullopt, "R6", false},
    {"X1", "", "FID1MM", false, false, "blank", "", std::nullopt, "FID1", true},
    {"R5", "10K 0805", "0805", false, false, "10.00k", "RES", 10000.0f, "R5", true},
    {"R4", "1K0 OHM", "0805", false, false, " 1.00k", "RES", 1000.0f, "R4", true},
    {"R10", "100 OHMS", "0805", false, false, "100.00 ", "RES", 100.0f, "R10", true},
    {"R11", "2200M", "0805", false, false, " 2.20G", "RES", 2.2e9f, "R11", true},
    {"R12", "0", "0805", false, false, " 0.00 ", "RES", 0.0f, "R12", true},
    {"C2", "1u", "0603", false, false, " 1.00u", "CAP", 1e-6f, "C2", true},
    {"R13", "1000", "0603", false, false, " 1.00k", "RES", 1000.0f, "R13", true},
    {"C4", "10uF16V", "1206", false, false, "10.00u 16V", "CAP", 1e-5f, "C4", true},
    {"C6", "0.1uF/50V", "0603", false, false, "100.00n 50V", "CAP", 1e-7f, "C6", true},
    // "TANT" marks a tantalum part, but the unit letter F decides last.
    {"C7", "10 uF TANT", "3528", false, false, "10.00u TANT", "CAP", 1e-5f, "C7", true},
    {"D1", "10 TANT", "SOD80", false, false, "10 TANT", "TCAP", std::nullopt, "D1", true},
    {"C8", "X7R", "0603", false, false, "X7R", "PCAP", std::nullopt, "C8", false},
    {"L2", "2n2", "0402", false, false, " 2.20n", "IND", 2.2e-9f, "L2", true},
    // An ohm word in lower case takes its plural "s" along.
    {"R14", "47 Ohms 5%", "0805", false, false, "47.00  5%", "RES", 47.0f, "R14", true},
    // For a capacitor a digit before X, Y, C or T ends the value.
    {"C11", "10X7R", "0603", false, false, "10.00  X7R", "CAP", 10.0f, "C11", true},
    // Values as real KiCad libraries write them. Before, the package size
    // after the "/" was the value ("402.00"), "_" and "," did not separate
    // and the micro sign was lost ("1.00").
    {"R1", "2.2K/0402", "R_0402_5MIL_DWS", false, false, " 2.20k", "RES", 2200.0f, "R1", true},
    {"R2", "270OHM/0402", "R_0402_5MIL_DWS", false, false, "270.00 ", "RES", 270.0f, "R2", true},
    {"C1", "10uF/6.3V/0603", "C_0603_5MIL_DWS", false, false, "10.00u 6.3V", "CAP", 1e-5f, "C1", true},
    {"C2", "47uF/6.3V/20%/X5R/0805", "C_0805_5MIL_DWS", false, false, "47.00u X5R 6.3V 20%", "CAP", 4.7e-5f, "C2",
     true},
    {"R3", "4K3_0402", "R_0402", false, false, " 4.30k", "RES", 4300.0f, "R3", true},
    {"R4", "0805, 10k, 1/16W", "R_0805_2012Metric", false, false, "10.00k 1/16W", "RES", 10000.0f, "R4", true},
    {"R5", "0201, 100ohm, 1/16W, 1%", "R_0201_0603Metric", false, false, "100.00  1/16W 1%", "RES", 100.0f, "R5", true},
    {"C3", "1\xC2\xB5" "F", "C_0603_1608", false, false, " 1.00u", "CAP", 1e-6f, "C3", true},
    {"L3", "22\xC2\xB5" "H", "Bourns_SRN8040TA", false, false, "22.00u", "IND", 2.2e-5f, "L3", true},
    {"C4", "4.7 \xCE\xBC" "F", "C_0805", false, false, " 4.70u", "CAP", 4.7e-6f, "C4", true},
    // A micro sign outside a value stays as written.
    {"U2", "\xC2\xB5" "PD780", "SO8", false, false, "\xC2\xB5" "PD780", "LOGIC", std::nullopt, "U2", true},
    // The package size of the footprint is no value; other digit groups are.
    {"R6", "0402/NA", "R_0402_5MIL_DWS", false, false, "blank NA", "RES", std::nullopt, "R6", true},
    {"R6", "NA/0402", "R_0402_5MIL_DWS", false, false, "NA/0402", "RES", std::nullopt, "R6", false},
    {"R7", "5", "R_0402_5MIL_DWS", false, false, " 5.00 ", "RES", 5.0f, "R7", true},
    // Every size of a footprint with several, whatever their order.
    {"R7", "0402 6332 47", "R_2512_6332_0402", false, false, "47.00 ", "RES", 47.0f, "R7", true},
    // Of two bare numbers the first is the value; a comma between digits
    // is a decimal comma, read as far as the number goes.
    {"R8", "100 47", "R_0603", false, false, "100.00 ", "RES", 100.0f, "R8", true},
    {"R9", "1,5K", "R_0603", false, false, " 1.00k", "RES", 1000.0f, "R9", true},
    // The footprint name goes only as a whole word, and never leaves the
    // comment empty (both were "-LF" and "blank").
    {"U3", "ESP32-C3-MINI-1", "ESP32-C3-MINI-1", false, false, "ESP32-C3-MINI-1", "LOGIC", std::nullopt, "U3", false},
    {"J1", "TFC-WPAPR-08-LF", "TFC-WPAPR-08", false, false, "TFC-WPAPR-08-LF", "", std::nullopt, "J1", false},
    {"J2", "TACTILE/YTS-A016-X", "YTS-A016-X", false, false, "TACTILE/", "", std::nullopt, "J2", false},
    {"C5", "100nF C_0402", "C_0402", false, false, "100.00n", "CAP", 1e-7f, "C5", true},
};

void PrintTo(const ClassifyCase& k, std::ostream* out) {
  *out << k.designator << " \"" << k.comment << "\" " << k.pattern << (k.blank_is_nf ? " blank is NF" : "")
       << (k.code_rule ? " code rule" : "");
}

class ClassifyTest : public BoardTest {};
class ClassifyTable : public BoardTest, public testing::WithParamInterface<ClassifyCase> {};

void ExpectClassified(const ClassifyCase& k, const T_Component& c, const std::vector<std::string>& log) {
  EXPECT_EQ(c.Comment, k.want_comment) << k.designator << " '" << k.comment << "'";
  EXPECT_EQ(c.ComponentType, k.want_type) << k.designator << " '" << k.comment << "'";
  EXPECT_EQ(c.Designator, k.want_designator);
  EXPECT_EQ(c.is_numeric, k.want_value.has_value()) << k.comment;
  EXPECT_FLOAT_EQ(c.Comment_Value, k.want_value.value_or(1e-15f)) << k.comment;
  if (k.want_log)
    EXPECT_EQ(log, std::vector<std::string>{k.want_comment});
  else
    EXPECT_TRUE(log.empty());
}

T_Component Classify(const ClassifyCase& k) {
  Form1->CheckBox8->SetChecked(k.blank_is_nf);
  Form1->CheckBox20->SetChecked(k.code_rule);
  T_Component c;
  c.Designator = k.designator;
  c.Comment = k.comment;
  c.Pattern = k.pattern;
  ClassifyComponent(c);
  return c;
}

}  // namespace

TEST_P(ClassifyTable, CommentTypeValueAndLog) {
  const ClassifyCase& k = GetParam();
  const T_Component c = Classify(k);
  ExpectClassified(k, c, LogLines());
}

// Named by row and designator ("3_C5"); the comment shows as the parameter.
INSTANTIATE_TEST_SUITE_P(Examples, ClassifyTable, testing::ValuesIn(kCases), [](const auto& info) {
  return std::to_string(info.index) + "_" + TestNameFrom(info.param.designator);
});

// Number reading and printing must not follow a desktop locale with a
// decimal comma.
TEST_F(ClassifyTest, IsLocaleIndependent) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  for (const ClassifyCase& k : kCases) {
    Form1->Memo1->Lines.Clear();
    const T_Component c = Classify(k);
    ExpectClassified(k, c, LogLines());
  }
  std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(ClassifyTest, PartsAndNames) {
  T_Component c;
  c.Designator = "R1";
  c.Comment = "  10K   1% 0.25W ";
  c.Pattern = "0805";
  c.Rotation = -450;
  c.ID = 7;
  ClassifyComponent(c);
  EXPECT_EQ(c.Percentage, "1%");
  EXPECT_EQ(c.Power, "0.25W");
  EXPECT_TRUE(c.contains_percentage && c.contains_power && c.contains_comment);
  EXPECT_FALSE(c.contains_voltage || c.contains_material || c.contains_current);
  EXPECT_EQ(c.ExtendedDesignator, "R1_10.00k0.25W1%_0805");
  EXPECT_EQ(c.ValueFootprint, "10.00k0.25W1%[0805]");
  EXPECT_EQ(c.Rotation, -90.0f);
  EXPECT_EQ(c.ID, 0);
  EXPECT_EQ(c.DesignatorNumber, 1);

  T_Component cap;
  cap.Designator = "C3";
  cap.Comment = "100nF 50V X7R 2A";
  ClassifyComponent(cap);
  EXPECT_EQ(cap.Voltage, "50V");
  EXPECT_EQ(cap.Material, "X7R");
  EXPECT_EQ(cap.Current, "2A");
  EXPECT_EQ(cap.Comment, "100.00n X7R 50V 2A");
}

TEST_F(ClassifyTest, DesignatorNumbers) {
  const std::pair<const char*, int> cases[] = {{"R12", 12}, {"C1A", 1}, {"J2-3", 2}, {"U$3", 0}, {"FID", 0}, {"", 0},
                                               {"R 12", 12}, {"C1A2", 12}, {"R-5", -5}, {"R+7x", 7}, {"-R3", -3},
                                               {"R\t\n4", 4}, {"R1 2", 1}, {"R--1", 0}};
  for (const auto& [designator, number] : cases) {
    T_Component c;
    c.Designator = designator;
    ClassifyComponent(c);
    EXPECT_EQ(c.DesignatorNumber, number) << designator;
  }
  T_Component huge;
  huge.Designator = "R99999999999999999999";
  ClassifyComponent(huge);
  EXPECT_EQ(huge.DesignatorNumber, 2147483647);
  huge.Designator = "R-99999999999999999999";
  ClassifyComponent(huge);
  EXPECT_EQ(huge.DesignatorNumber, -2147483647 - 1);
}

TEST_F(ClassifyTest, SurvivesLongAndOddComments) {
  for (const std::string& comment : {std::string(5000, '9') + "K", std::string(300, '/'), std::string(200, 'O') + "1",
                                     std::string("1") + std::string(100, 'V') + "2", std::string("\t\t1\t K")}) {
    T_Component c;
    c.Designator = "R1";
    c.Comment = comment;
    ClassifyComponent(c);
    EXPECT_FALSE(c.Comment.empty());
  }
}

// A whole list classified at once gives each part what classifying it
// alone gives, though each long comment is worked out once for all parts
// that share it with their footprint name and designator letter: the
// letter, the footprint and the part's own designator, number and type
// still count. The log shows a long value that parts share whole once.
TEST_F(ClassifyTest, ListGivesEachPartWhatItGetsAlone) {
  const std::string blanks(80, ' ');
  const std::string value = "10K" + blanks + "1%", number(100, '1'), part_number = "STM32-" + std::string(80, 'X');
  const std::string footprint = std::string(80, 'P') + "_0805", fiducial = "FID" + blanks + "X";
  struct Part {
    std::string designator, comment, pattern, type;
  };
  const std::vector<Part> parts = {
      {"R1", value, "0805", ""},          {"C1", value, "0805", ""},
      {"R2", value + "  ", "0805", ""},   {"R3", value, footprint, ""},
      {"U1", part_number, "LQFP", ""},    {"U2", part_number, "LQFP", "KEPT"},
      {"D1", number, "SOD", ""},          {"D2", number, "SOD", ""},
      {"X1", fiducial, "MARK", ""},       {"X7", fiducial, "MARK", ""},
      {"J1", "CONN" + blanks + "X", "HDR", "ONE"}, {"J2", "CONN" + blanks + "X", "HDR", "TWO"},
      {"r4", value, "0805", ""},          {"R5", "10K", "0805", ""},
  };
  std::list<T_Component> list;
  std::vector<T_Component> alone;
  std::vector<std::string> log_alone;
  for (const Part& part : parts) {
    T_Component& c = list.emplace_back();
    c.Designator = part.designator;
    c.Comment = part.comment;
    c.Pattern = part.pattern;
    c.ComponentType = part.type;
    c.Material = "OLD";
    c.Rotation = 450;
    c.ID = 3;
    alone.push_back(c);
    Form1->Memo1->Lines.Clear();
    ClassifyComponent(alone.back());
    for (const std::string& line : LogLines()) log_alone.push_back(line);
  }
  Form1->Memo1->Lines.Clear();
  ClassifyEachComponent(list);
  size_t i = 0;
  for (const T_Component& c : list) {
    const T_Component& want = alone[i++];
    SCOPED_TRACE(want.Designator);
    EXPECT_EQ(c.Designator, want.Designator);
    EXPECT_EQ(c.DesignatorNumber, want.DesignatorNumber);
    EXPECT_EQ(c.Comment, want.Comment);
    EXPECT_EQ(c.ComponentType, want.ComponentType);
    EXPECT_EQ(c.Comment_Value, want.Comment_Value);
    EXPECT_EQ(c.is_numeric, want.is_numeric);
    EXPECT_EQ((std::vector<bool>{c.contains_comment, c.contains_percentage, c.contains_material, c.contains_voltage,
                                 c.contains_power, c.contains_current}),
              (std::vector<bool>{want.contains_comment, want.contains_percentage, want.contains_material,
                                 want.contains_voltage, want.contains_power, want.contains_current}));
    EXPECT_EQ((std::vector<std::string>{c.Material, c.Voltage, c.Percentage, c.Power, c.Current}),
              (std::vector<std::string>{want.Material, want.Voltage, want.Percentage, want.Power, want.Current}));
    EXPECT_EQ(c.ExtendedDesignator, want.ExtendedDesignator);
    EXPECT_EQ(c.ValueFootprint, want.ValueFootprint);
    EXPECT_EQ(c.Rotation, want.Rotation);
    EXPECT_EQ(c.ID, want.ID);
  }
  EXPECT_EQ(list.front().Comment, "10.00k 1%");
  EXPECT_EQ(std::next(list.begin(), 9)->Designator, "FID7");
  std::vector<std::string> log_list = log_alone;
  // D2's line: the value D1 showed whole, cut short.
  const auto second = std::find(std::find(log_list.begin(), log_list.end(), number) + 1, log_list.end(), number);
  ASSERT_NE(second, log_list.end());
  *second = std::string(64, '1') + "...";
  EXPECT_EQ(LogLines(), log_list);
}

TEST(ValueNormalForm, BandsAndWidths) {
  EXPECT_EQ(ValueNormalForm(4700.0f), " 4.70k");
  EXPECT_EQ(ValueNormalForm(100.0f), "100.00 ");
  EXPECT_EQ(ValueNormalForm(1000.0f), " 1.00k");
  EXPECT_EQ(ValueNormalForm(1e-12f), " 1.00p");
  EXPECT_EQ(ValueNormalForm(3.3e6f), " 3.30M");
  EXPECT_EQ(ValueNormalForm(8796093022208.0f), "8796093022208.00 ");  // 2^43, beyond the bands
  EXPECT_EQ(ValueNormalForm(1e-15f), " 0.00 ");
}
