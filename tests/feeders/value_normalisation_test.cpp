#include "feeders/value_normalisation.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "model/ascii_text.h"
#include "test_support.h"

namespace {

struct NormaliseCase {
  const char* value;
  char letter;
  const char* expected;
  bool advanced = true;
  bool blank_means_nf = false;
};

// The worked examples, then the edge cases that once went wrong or are easy
// to break: trimming passes, case rules, first/last-wins slots, prefixes.
const NormaliseCase kCases[] = {
    {"4K7", 'R', " 4.70k"},
    {"4700", 'R', " 4.70k"},
    {"4.7k", 'R', " 4.70k"},
    {"10", 'R', "10.00 "},
    {"4R7", 'R', " 4.70 "},
    {"1K5 1%", 'R', " 1.50k 1%"},
    {"4K7 1% 0.25W", 'R', " 4.70k 0.25W 1%"},
    {"10K OHM", 'R', "10.00k"},
    {"10K OHMS TOL", 'R', "10.00k T"},
    {"100nF", 'C', "100.00n"},
    {"100 nF", 'C', "100.00n"},
    {"0.1uF", 'C', "100.00n"},
    {"100NF50V", 'C', "100.00n 50V"},
    {"2.2uF/10V", 'C', " 2.20u 10V"},
    {"10uF 16V X7R 10%", 'C', "10.00u X7R 16V 10%"},
    {"22uF 10V Tant", 'C', "22.00u TANT 10V"},
    {"100nF X7R 0603", 'C', "100.00n X7R"},
    {"0805 X7R", 'C', "blank X7R"},
    {"100", 'C', "blank"},
    {"4U7F", 'C', " 4.70u"},
    {"1mH", 'L', " 1.00m"},
    {"2u2", 'L', " 2.20u"},
    {"1A 10uH", 'L', "10.00u 1A"},
    {"5V1", 'Z', "5.1V"},
    {"3V3 0.5W", 'Z', "3.3V 0.5W"},
    {"1000M", 'R', " 1.00G"},
    {"BAV99", 'D', "BAV99"},
    {"4K7", 'D', "4K7"},
    {"", 'R', "blank"},
    {"", 'U', "NF", true, true},
    {"", 0, "blank"},
    // Class letters in lower case count as their upper case.
    {"4k7", 'r', " 4.70k"},
    // Unreadable numbers and zero.
    {"0R", 'R', " 0.00 "},
    {"1,5K", 'R', " 1.00k"},
    // Trimming: one blank per end per pass.
    {"  10K  ", 'R', "10.00k"},
    {"     10K", 'R', "10.00k "},
    // Without the word analysis, steps 7 and 9 still run.
    {"100nF 50V", 'C', "100.00n", false},
    {"5V1", 'Z', "5V1", false},
    {"4K7", 'R', " 4.70k", false},
    // Upper-case-only tests for W; U in any case.
    {"1K 0.25w", 'R', " 1.00k"},
    {"10uf", 'C', "10.00u"},
    // First describing word wins, later voltage and tolerance words win.
    {"1uF Tant X7R 10V 16V 5% 10%", 'C', " 1.00u TANT 16V 10%"},
    // m is milli, M is mega.
    {"1m", 'R', " 1.00m"},
    {"1M", 'R', " 1.00M"},
    // Exact decades take the upper prefix; the extremes print unscaled.
    {"1K", 'R', " 1.00k"},
    {"1n", 'C', " 1.00n"},
    {"1000000M", 'R', "999999995904.00 "},
    {"0.000001p", 'C', " 0.00 "},
    // Ranges and part numbers are only cleaned of blanks, not logged.
    {"10 - 100p", 'C', "10 - 100p"},
    {" 10  -  100p ", 'C', "10 - 100p"},
    {"10nF", 0, "10nF"},
    // A bare number is the value until a word with a unit letter comes,
    // never after one.
    {"100K 1/4W", 'R', "100.00k 1/4W"},
    {"10K 0805", 'R', "10.00k"},
    {"0R 0603", 'R', " 0.00 "},
    {"0805 10K", 'R', "10.00k"},
    // Of several bare numbers the first is the value (the last once was).
    {"100 47", 'R', "100.00 "},
    // The word steps of the classifier: "/", "\\", "_" and "," separate,
    // the micro sign is the prefix u, dielectric codes are the material.
    {"2.2K/0402", 'R', " 2.20k"},
    {"4K3_0402", 'R', " 4.30k"},
    {"0805, 10k, 1/16W", 'R', "10.00k 1/16W"},
    // A power fraction is one word ("16W" before); other "/" still part.
    {"22ohm, 1/16W, 1%", 'R', "22.00  1/16W 1%"},
    {"0.1uF/1/2W", 'C', "100.00n 1/2W"},
    {"47uF/6.3V/20%/X5R/0805", 'C', "47.00u X5R 6.3V 20%"},
    {"1\xC2\xB5" "F", 'C', " 1.00u"},
    {"22\xCE\xBC" "H", 'L', "22.00u"},
    {"2.2\xC2\xB5" "F", 'C', " 2.20u", false},
    {"\xC2\xB5" "PD780", 'U', "\xC2\xB5" "PD780"},
};

class NormaliseValueTest : public BoardTest {};

TEST_F(NormaliseValueTest, WorkedExamplesAndEdgeCases) {
  for (const NormaliseCase& c : kCases) {
    ValueNormalisationOptions options;
    options.advanced_reading = c.advanced;
    options.blank_means_nf = c.blank_means_nf;
    EXPECT_EQ(NormaliseValueText(c.value, c.letter, options), c.expected)
        << "value '" << c.value << "' letter " << (c.letter ? c.letter : '0');
  }
}

// Tables of values read under each row letter keep one reading per class.
TEST_F(NormaliseValueTest, LettersOfOneClassReadEveryValueAlike) {
  for (int byte = 0; byte < 256; ++byte) {
    const char letter = static_cast<char>(byte);
    const char value_class = NormalisationClass(letter);
    EXPECT_EQ(value_class, IsOneOf(UpperAscii(letter), "RCLZ") ? UpperAscii(letter) : '\0') << byte;
    for (const NormaliseCase& c : kCases)
      ASSERT_EQ(NormaliseValueText(c.value, letter, {c.advanced, c.blank_means_nf}),
                NormaliseValueText(c.value, value_class, {c.advanced, c.blank_means_nf}))
          << c.value << " under " << byte;
  }
}

TEST_F(NormaliseValueTest, FormEntryReadsTheOptionsAndLogsOnlyAnalysedValues) {
  Form1->CheckBox6->SetChecked(false);
  Form1->CheckBox8->SetChecked(true);
  EXPECT_EQ(NormaliseValue("100nF 50V", 'C'), "100.00n");
  EXPECT_EQ(NormaliseValue("", 'R'), "NF");
  EXPECT_EQ(NormaliseValue("BAV99", 'D'), "BAV99");
  EXPECT_EQ(NormaliseValue("1-2", 'R'), "1-2");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"100.00n", "NF"}));
}

TEST_F(NormaliseValueTest, LongTextsAreProcessedInFull) {
  // Positions beyond 127 characters once wrapped around in 8-bit counters.
  const std::string padding(300, '1');
  const std::string value = "4K7 " + padding + "% " + std::string(200, ' ') + "0.25W";
  const ValueNormalisationOptions options;
  EXPECT_EQ(NormaliseValueText(value, 'R', options), " 4.70k 0.25W " + padding + "%");
}

TEST_F(NormaliseValueTest, PackageSizeOfTheFootprintIsNoValue) {
  const ValueNormalisationOptions options;
  EXPECT_EQ(NormaliseValueText("0402", 'R', options, "R_0402_5MIL_DWS"), "blank");
  EXPECT_EQ(NormaliseValueText("0402", 'R', options), "402.00 ");
  EXPECT_EQ(NormaliseValueText("0402 47", 'R', options, "R_0402"), "47.00 ");
  EXPECT_EQ(NormaliseValueText("5", 'R', options, "R_0402_5MIL_DWS"), " 5.00 ");
}

}  // namespace
