// The line-based CSV parser: its three ways of splitting a line, the end of
// the input and the skipping of leading lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run_limit.h"
#include "readers/csv_parser/csv_parser.h"
#include "test_support.h"

namespace {

using Rows = std::vector<csv_row>;

// One case for the split test: the bytes handed to the parser, the enclosure mode and field
// separator it reads them under, and every row it must give, in order.
struct SplitCase {
  const char* description;
  // One of csv_parser's enclosure constants; the test always pairs it with '"' as the quote
  // character.
  uint8_t mode;
  char separator;
  std::string input;
  Rows rows;
};

// gtest finds this by argument lookup and prints a failing case by its description instead of
// dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.description; }

// Calls next_row only while more_rows holds, so a row is never asked for past the end; the rows
// come back in reading order.
Rows ReadAll(csv_parser& parser) {
  Rows rows;
  while (parser.more_rows()) rows.push_back(parser.next_row());
  return rows;
}

class CsvParserSplitTest : public testing::TestWithParam<SplitCase> {};

// The enclosure and separator are set after open_bytes, before the first row is read.
TEST_P(CsvParserSplitTest, GivesTheRows) {
  const SplitCase& c = GetParam();
  csv_parser parser;
  parser.open_bytes(c.input);
  parser.set_enclosure('"', c.mode);
  parser.set_field_terminator(c.separator);
  EXPECT_EQ(ReadAll(parser), c.rows);
  // Checked again after ReadAll to show the end stays reached once found.
  EXPECT_FALSE(parser.more_rows());
}

constexpr uint8_t kPlain = csv_parser::kNoEnclosure;
constexpr uint8_t kMandatory = csv_parser::kMandatoryEnclosure;
constexpr uint8_t kOptional = csv_parser::kOptionalEnclosure;

// Traced, "a\r,b\r\rc\n" splits at each lone CR: "a", then ",b" as an empty field and "b", then an
// empty line, then "c". In mandatory mode, "x,\"y\",z" keeps only "y", because the unenclosed
// fields are dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvParserSplitTest,
    testing::Values(
        SplitCase{"plain, last line ended", kPlain, ',', "a,b,c\n", {{"a", "b", "c"}}},
        SplitCase{"plain, last line without its end", kPlain, ',', "a,b,c", {{"a", "b", "c"}}},
        SplitCase{"plain, empty fields and a blank last line", kPlain, ',', "a,,b,\n\n", {{"a", "", "b", ""}, {""}}},
        SplitCase{"plain, quotes are text", kPlain, ',', "\"a\",b\n", {{"\"a\"", "b"}}},
        SplitCase{"an empty input gives one empty row", kPlain, ',', "", {{}}},
        SplitCase{"CR LF reads as LF", kPlain, ',', "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        // A CR LF file written again in text mode.
        SplitCase{"CR CR LF reads as LF", kPlain, ',', "a,b\r\r\nc\r\r\n", {{"a", "b"}, {"c"}}},
        SplitCase{"each CR alone ends a line", kPlain, ',', "a\r,b\r\rc\n", {{"a"}, {"", "b"}, {""}, {"c"}}},
        SplitCase{"CR-only reads as CR LF", kOptional, ',', "\"a,b\",c\rd\r", {{"a,b", "c"}, {"d"}}},
        SplitCase{"Ctrl-Z ends the text", kPlain, ',', "a\nb\x1a" "c\n", {{"a"}, {"b"}}},
        SplitCase{"tab separator keeps commas", kPlain, '\t', "a\tb,c\n", {{"a", "b,c"}}},
        SplitCase{"optional, enclosed fields", kOptional, ',', "\"R1\",\"0805\"\n", {{"R1", "0805"}}},
        SplitCase{"optional, two quotes are an empty field", kOptional, ',', "\"\",x\n", {{"", "x"}}},
        SplitCase{"optional, separators inside quotes do not cut", kOptional, ',', "\"a,b\"\n", {{"a,b"}}},
        SplitCase{"optional, a value with commas", kOptional, ',', "\"C1\",\"1uF, 10V, X5R, 0402\"\r\n",
                  {{"C1", "1uF, 10V, X5R, 0402"}}},
        SplitCase{"optional, CR CR LF after a quoted last field", kOptional, ',', "\"C1\",\"10k\"\r\r\n",
                  {{"C1", "10k"}}},
        SplitCase{"optional, a doubled quote is one quote", kOptional, ',', "\"2\"\" pipe\",y\n", {{"2\" pipe", "y"}}},
        SplitCase{"optional, blanks before the quote", kOptional, ',', "a, \"b,c\"\n", {{"a", "b,c"}}},
        SplitCase{"optional, a quote inside a field is text", kOptional, ',', "ab\"c,d\n", {{"ab\"c", "d"}}},
        SplitCase{"optional, an unclosed quote takes the line", kOptional, ',', "x,\"abc,d\n", {{"x", "abc,d"}}},
        SplitCase{"mandatory, only enclosed text", kMandatory, ',', "x,\"y\",z\n", {{"y"}}},
        SplitCase{"mandatory, no enclosure gives the whole line", kMandatory, ',', "abc,d\n", {{"abc,d\n"}}},
        SplitCase{"mandatory, an escaped quote stays", kMandatory, ',', "\"a\\\"b\"\n", {{"a\\\"b"}}},
        SplitCase{"mandatory, an open field takes the rest", kMandatory, ',', "\"a\",\"b\n", {{"a", "b\n"}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return TestNameFrom(info.param.description); });

// lines_to_skip is taken by size whatever its sign: 2 and -2 both skip two lines.
struct SkipCase {
  int32_t lines_to_skip;
  bool more_rows_after;
  csv_row next;
};

// Skipped lines do not count in rows_read. Skipping 5 lines of a 3-line input leaves no rows, and
// next_row then gives an empty row.
TEST(CsvParserTest, SkipsLeadingLinesEitherSign) {
  for (const SkipCase& c : {SkipCase{2, true, {"3"}}, SkipCase{-2, true, {"3"}}, SkipCase{5, false, {}}}) {
    SCOPED_TRACE(c.lines_to_skip);
    csv_parser parser;
    parser.open_bytes("1\n2\n3\n");
    parser.lines_to_skip = c.lines_to_skip;
    parser.skip_leading_lines();
    EXPECT_EQ(parser.rows_read(), 0);
    EXPECT_EQ(parser.more_rows(), c.more_rows_after);
    EXPECT_EQ(parser.next_row(), c.next);
  }
}

// A quote that a line leaves open: its last field was cut short, or runs
// on into the next line.
TEST(CsvParserTest, TellsWhetherALineLeftAnEnclosureOpen) {
  // None of these lines has a line end, so the single next_row call below reads the whole input.
  const struct {
    uint8_t mode;
    const char* line;
    bool open;
  } cases[] = {
      {kOptional, "x,\"abc,d", true},    {kOptional, "x,\"abc\"\"", true},  // a doubled quote closes nothing
      {kOptional, "x,\"a,b\",c", false}, {kOptional, "x,ab\"c", false},     // a quote inside a field is text
      {kMandatory, "\"a\",\"b", true},   {kMandatory, "\"a\",\"b\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    csv_parser parser;
    parser.open_bytes(c.line);
    parser.set_enclosure('"', c.mode);
    // enclosure_left_open describes the row just read, so next_row must come first.
    parser.next_row();
    EXPECT_EQ(parser.enclosure_left_open(), c.open);
  }
}

// A NUL quote or separator is ignored, and the settings made before it stand. Here "\"a;b\";c"
// still splits at ';' around the quoted "a;b".
TEST(CsvParserTest, SettingsOfNulChangeNothing) {
  csv_parser parser;
  parser.open_bytes("\"a;b\";c\n");
  parser.set_enclosure('"', csv_parser::kOptionalEnclosure);
  parser.set_enclosure('\0', csv_parser::kNoEnclosure);
  parser.set_field_terminator(';');
  parser.set_field_terminator('\0');
  EXPECT_EQ(parser.next_row(), (csv_row{"a;b", "c"}));
}

// The set character ends lines while ',' still splits fields: "a,b;c;" gives the rows {a,b} and
// {c}.
TEST(CsvParserTest, OtherLineTerminator) {
  csv_parser parser;
  parser.open_bytes("a,b;c;");
  parser.set_line_terminator(';');
  EXPECT_EQ(ReadAll(parser), (Rows{{"a", "b"}, {"c"}}));
}

class CsvParserFileTest : public BoardTest {};

TEST_F(CsvParserFileTest, OpensFilesAndRefusesWhatItCannotRead) {
  const std::string path = ScratchFile("list.csv");
  WriteFile(path, "h1,h2\r\nx,y\r\n");
  csv_parser parser;
  ASSERT_TRUE(parser.open_input(path));
  EXPECT_EQ(ReadAll(parser), (Rows{{"h1", "h2"}, {"x", "y"}}));

  // Three refusals: an empty path, a file that does not exist, and the scratch folder itself. Each
  // logs to stderr, leaves no rows, and gives an empty row from next_row.
  for (const std::string& bad : {std::string(), ScratchFile("missing.csv"), Scratch().string()}) {
    SCOPED_TRACE(bad);
    csv_parser refused;
    // Capture has to start before open_input so the message it writes is caught.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(refused.open_input(bad));
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, (bad.empty() ? "Fatal error : invalid input file \n"
                                  : "Fatal error : unable to open input file " + bad + "\n"));
    EXPECT_FALSE(refused.more_rows());
    EXPECT_TRUE(refused.next_row().empty());
  }
}

// A run's one stop goes on up through the parser: caught there, the run
// would go on with no limit left.
TEST_F(CsvParserFileTest, AStopOfTheRunIsNotTakenForAFileItCannotRead) {
  const std::string path = ScratchFile(std::string(200, 'n') + ".csv");
  WriteFile(path, "h1,h2\r\n");
  // Only EXPECT checks follow, so control always reaches RestoreRunLimit and later tests get the
  // limit back.
  SetRunLimitForTesting(1 << 20, 0);
  {
    RunScope run(0);
    std::vector<std::string> held;
    {
      // Past the limit where nothing may stop: the stop is due at the
      // parser's first allocation.
      RunLimitQuiet quiet;
      // Forty strings of 64 << 10 = 65,536 bytes each, 2,621,440 bytes in all. They stay alive in
      // `held` until the scope closes, so they still count when the parser allocates.
      for (int i = 0; i < 40; ++i) held.emplace_back(64 << 10, 'x');
    }
    csv_parser parser;
    // The stop has to come out of open_input as an exception and must not turn into a false
    // return.
    EXPECT_THROW(parser.open_input(path), RunLimitStop);
  }
  RestoreRunLimit();
}

}  // namespace
