// Where lines end: at LF with the CRs before it, or at each CR of a run that
// no LF follows. The line reader, the line count of the log and the cut test
// all follow that one rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text_file.h"
#include "readers/read_outcome.h"
#include "test_support.h"

namespace {

struct LineEndCase {
  const char* description;
  std::string bytes;
  std::vector<std::string> lines;
  bool ends_inside_line;
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.description; }

class LineEndTest : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndTest, SplitsCountsAndTellsTheLastLine) {
  const LineEndCase& c = GetParam();
  LineReader reader(c.bytes);
  std::vector<std::string> got;
  std::string line;
  while (reader.Next(line)) got.push_back(line);
  EXPECT_EQ(got, c.lines);
  EXPECT_EQ(LastLineNumber(c.bytes), static_cast<int>(c.lines.size()));
  EXPECT_EQ(EndsInsideLine(c.bytes), c.ends_inside_line);

  // Counted in any two pieces, the line ends add up to the lines that
  // have one.
  const std::string_view text = TextModeView(c.bytes);
  const int ended = static_cast<int>(c.lines.size()) - (c.ends_inside_line ? 1 : 0);
  for (size_t cut = 0; cut <= text.size(); ++cut)
    EXPECT_EQ(CountLineEnds(text, 0, cut) + CountLineEnds(text, cut, text.size()), ended) << "split at " << cut;
}

const std::string kLong(37, 'x');  // past one 16-byte block of the search

INSTANTIATE_TEST_SUITE_P(
    Rule, LineEndTest,
    testing::Values(
        LineEndCase{"LF", "a\nb\n", {"a", "b"}, false},
        LineEndCase{"CR LF", "a\r\nb\r\n", {"a", "b"}, false},
        LineEndCase{"CR CR LF is one line end", "a\r\r\nb", {"a", "b"}, true},
        LineEndCase{"a lone CR ends a line", "a\rb\n", {"a", "b"}, false},
        LineEndCase{"each CR of a run without LF ends a line", "a\r\r\rb", {"a", "", "", "b"}, true},
        LineEndCase{"a run of CRs before LF is one line end", "a\r\r\r\nb", {"a", "b"}, true},
        LineEndCase{"a CR at the end ends the last line", "a\nb\r", {"a", "b"}, false},
        LineEndCase{"CR-only, a blank line kept", "a\rb\r\rc\r", {"a", "b", "", "c"}, false},
        LineEndCase{"CRs at the end", "a\r\r", {"a", ""}, false},
        LineEndCase{"LF then CR is two line ends", "a\n\rb", {"a", "", "b"}, true},
        LineEndCase{"blank lines of each kind", "\r\n\r\n\r", {"", "", ""}, false},
        LineEndCase{"mixed", "a\r\nb\rc\nd\r\r\ne", {"a", "b", "c", "d", "e"}, true},
        LineEndCase{"long lines", kLong + "\r" + kLong + "\r\n" + kLong + "\n" + kLong, {kLong, kLong, kLong, kLong},
                    true},
        LineEndCase{"Ctrl-Z after a CR", "a\r\x1a" "b\r\n", {"a"}, false},
        LineEndCase{"empty", "", {}, false},
        LineEndCase{"a last line without its end", "a\r\nb", {"a", "b"}, true}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return TestNameFrom(info.param.description); });

TEST(FindLineEnd, GivesTheTextEndAndTheNextLine) {
  const std::string text = "ab\r\r\ncd\r\ref";
  const LineEnd expected[] = {{2, 5}, {7, 8}, {8, 9}, {11, 11}};
  size_t from = 0;
  for (const LineEnd& want : expected) {
    const LineEnd end = FindLineEnd(text, from);
    EXPECT_EQ(end.text_end, want.text_end) << from;
    EXPECT_EQ(end.next, want.next) << from;
    from = end.next;
  }
  EXPECT_FALSE(FindLineEnd(text, 9).Ended());
  // A line end looked for from inside the line's text, as the KiCad line
  // source looks from its first CR.
  EXPECT_EQ(FindLineEnd(text, 2).next, 5u);
}

// A file of CRs is as many empty lines, each found without looking at the
// rest again.
TEST(FindLineEnd, ManyCrsAreManyLines) {
  const std::string crs(1 << 20, '\r');
  EXPECT_EQ(LastLineNumber(crs), 1 << 20);
  EXPECT_EQ(CountLineEnds(crs, 0, crs.size()), 1 << 20);
}

}  // namespace
