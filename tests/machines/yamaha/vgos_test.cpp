/*
 * Checks the Yamaha VGOS writer's XML-style program.POS against stored goldens and against single
 * attribute values. The long run of token lines is taken out by SplitTokens and checked as number
 * ranges, so each golden holds only the rest of the document. Attribute picks one quoted value out
 * of the n-th matching element for spot checks. Each test fills parts through the shared Yamaha
 * fixture, calls WriteYamahaVGOS and then reads the written file.
 */
#include <gmock/gmock.h>

#include "machines/yamaha/yamaha_test_support.h"
#include "machines/yamaha/yamaha_writers.h"
#include "model/c_format.h"

namespace {

using testing::HasSubstr;

class YamahaVgosTest : public YamahaWriterTest {
 protected:
  // The document split into its token lines and the rest, CR LF kept.
  void SplitTokens(std::string& rest, std::vector<int>& tokens) {
    const std::string bytes = Output("program.POS");
    size_t start = 0;
    while (start < bytes.size()) {
      // Each line keeps its CR LF, so the joined rest can be compared byte for byte with a golden.
      const size_t end = bytes.find("\r\n", start) + 2;
      const std::string line = bytes.substr(start, end - start);
      if (line.rfind("\t\t<Tok No=\"", 0) == 0) {
        // A token line is an 11-character prefix, a four-character number at offsets 11 to 14 and
        // a fixed tail from offset 15. Checking the tail makes every token carry Use="1" and
        // nothing else; for example "\t\t<Tok No=\"5127\" Use=\"1\"/>\r\n" yields 5127.
        EXPECT_EQ(line.substr(15), "\" Use=\"1\"/>\r\n");
        tokens.push_back(std::stoi(line.substr(11, 4)));
      } else {
        rest += line;
      }
      start = end;
    }
  }
  // One attribute of the n-th (from 1) line that holds `element`.
  std::string Attribute(const std::string& element, int n, const std::string& name) {
    const std::string bytes = Output("program.POS");
    size_t at = 0;
    // Each find starts one past the previous match, so after n rounds `at` sits just after the
    // start of the n-th occurrence of element.
    for (int i = 0; i < n; ++i) at = bytes.find(element, at) + 1;
    // Skips the name, '=' and the opening quote; the returned value keeps its padding, as in "
    // 3.049  ".
    const size_t value = bytes.find(name + "=\"", at) + name.size() + 2;
    return bytes.substr(value, bytes.find('"', value) - value);
  }
};

TEST_F(YamahaVgosTest, ReferenceBoardDocument) {
  AddReferenceBoard();
  WriteYamahaVGOS(nullptr);
  std::string rest;
  std::vector<int> tokens;
  SplitTokens(rest, tokens);
  EXPECT_EQ(rest, MachineGolden("yamaha/reference/vgos_without_tokens.ygx"));
  // The tokens, in their ten ranges.
  std::vector<int> expected;
  const std::pair<int, int> ranges[] = {{200, 215}, {232, 247}, {264, 279}, {296, 311}, {328, 343},
                                        {360, 375}, {392, 407}, {424, 471}, {488, 503}, {520, 5127}};
  for (const auto& [first, last] : ranges)
    for (int n = first; n <= last; ++n) expected.push_back(n);
  // The count is 4784 = seven ranges of 16, one of 48 (424 to 471), one more of 16 and 4608 (520
  // to 5127). It is checked on its own so that a length difference shows plainly before the long
  // element comparison.
  EXPECT_EQ(tokens.size(), 4784u);
  EXPECT_EQ(tokens, expected);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), "generating Yamaha YG100/YP100 VGOS file...");
  EXPECT_EQ(LogLines().size(), 4u);  // progress and three mounts
}

// Heads cycle 7 down to 0 whatever the options; a big-pad part goes on 1.
TEST_F(YamahaVgosTest, HeadsAndBigPad) {
  AddHeadCycleBoard(/*big_pad=*/true);
  WriteYamahaVGOS(nullptr);
  std::string rest;
  std::vector<int> tokens;
  SplitTokens(rest, tokens);
  EXPECT_EQ(rest, MachineGolden("yamaha/cases/vgos_big_pad_without_tokens.ygx"));
}

TEST_F(YamahaVgosTest, PartSetNumbersPositionsAndDatabase) {
  std::vector<TestPart> parts;
  for (int feeder = 1; feeder <= 51; ++feeder) {
    // Feeder 3's "0805 " with a trailing blank sits next to the exact "0805" of feeder 4, so the
    // database lookup is tested on both texts.
    const char* pattern = feeder == 2 ? "0603" : feeder == 3 ? "0805 " : feeder == 4 ? "0805" : "SOT23";
    parts.push_back({Format("R%i", feeder), "1k", pattern, 0, 0, 0, feeder});
  }
  AddParts(parts);
  WriteYamahaVGOS(nullptr);
  struct Case {
    int part;
    std::string setno, xpos;
  };
  // X steps by 12 mm per part: part 12 is -128.951 + 11 × 12 = 3.049. X keeps stepping at part 51
  // (471.049) while its Setno jumps from 51 to 123.
  for (const Case& c : {Case{1, "1", "  -128.951"}, Case{12, "12", "  3.049  "}, Case{50, "50", "  459.049"},
                        Case{51, "123", "  471.049"}}) {
    SCOPED_TRACE(c.part);
    EXPECT_EQ(Attribute("<Part_003", c.part, "Setno"), c.setno);
    EXPECT_EQ(Attribute("<Part_003", c.part, "XPos"), c.xpos);
    EXPECT_EQ(Attribute("<Part_003", c.part, "YPos"), "  -35.885");
  }
  // The first three Part_001 entries expect 602 and only the fourth expects 502.
  const std::pair<int, const char*> databases[] = {{1, "602"}, {2, "602"}, {3, "602"}, {4, "502"}};
  for (const auto& [part, number] : databases) EXPECT_EQ(Attribute("<Part_001", part, "DatabaseNo"), number);
}

// Texts from the board are escaped; a byte that is not UTF-8 becomes the
// reference of its Latin-1 character, while UTF-8 stays as it is.
TEST_F(YamahaVgosTest, EscapedTexts) {
  // The literal is split after \xB5 because a C++ hex escape would otherwise swallow the following
  // 7.
  AddParts({{"R&1", "10\"uF", "0805", 12.5f, -3.25f, 90, 3}, {"R<2>", "4\xB5" "7 \xC2\xB5", "0603", 0, 0, 0, 4}});
  BoardInfo.Date = "Tue & Wed";
  WriteYamahaVGOS(nullptr);
  const std::string program = Output("program.POS");
  // Padding counts the raw designator, not its escaped form: "R&1" is 3 characters plus 17 blanks,
  // and "R<2>" is 4 plus 16, both 20.
  EXPECT_THAT(program, HasSubstr("<Mount No=\"    1\" X=\" 12.500\" Y=\" -3.250\" R=\" 90.000\" Fid=\"  0\" "
                                 "Bad=\"  0\" Comp=\"   3\" Group=\"    0\" Opt=\"  1\" Head=\" 7\" Nozzle=\"  1\" "
                                 "Exec=\"0\" Comment=\"R&amp;1" +
                                 std::string(17, ' ') + "\""));
  EXPECT_THAT(program, HasSubstr("Comment=\"R&lt;2&gt;" + std::string(16, ' ') + "\""));
  EXPECT_THAT(program, HasSubstr("PartsName=\"10&quot;uF\" Comment=\"10&quot;uF" + std::string(35, ' ') + "\""));
  // The lone byte 0xB5 becomes &#xB5;, while the valid UTF-8 pair C2 B5 is copied unchanged.
  EXPECT_THAT(program, HasSubstr("PartsName=\"4&#xB5;7\xC2\xB5\""));
  EXPECT_THAT(program, HasSubstr("<LastEditing Date=\"Tue &amp; Wed\""));
  EXPECT_THAT(program, HasSubstr("Comment=\"Quorvantel_KT_VGOS Tue &amp; Wed 02:01:23 "));
}

// With no parts, the Mounts and Parts elements are still opened and closed, and the token block
// still runs to 5127 before the document closes.
TEST_F(YamahaVgosTest, EmptyListsKeepTheFrame) {
  WriteYamahaVGOS(nullptr);
  const std::string program = Output("program.POS");
  EXPECT_THAT(program, HasSubstr("\t<Mounts>\r\n\t</Mounts>\r\n"));
  EXPECT_THAT(program, HasSubstr("\t<Parts>\r\n\t</Parts>\r\n"));
  EXPECT_THAT(program, HasSubstr("<Tok No=\"5127\" Use=\"1\"/>\r\n\t</SpecialFunctions>\r\n</Machine>\r\n"
                                 "</PcbDataFile>\r\n"));
}

}  // namespace
