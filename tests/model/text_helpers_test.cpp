#include "model/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/c_format.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {
struct TakeCase {
  std::string line;
  std::string word;
  std::string rest;
};

void ExpectTakes(std::string (*take)(std::string&), const std::vector<TakeCase>& cases) {
  for (const TakeCase& c : cases) {
    SCOPED_TRACE("'" + c.line + "'");
    std::string line = c.line;
    EXPECT_EQ(take(line), c.word);
    EXPECT_EQ(line, c.rest);
  }
}

class NextWordTest : public BoardTest {};
}  // namespace

TEST(TextTrim, TrimsTheDocumentedCharacters) {
  EXPECT_EQ(TrimLeftText("\t \r\n\x01 A B "), "A B ");
  EXPECT_EQ(TrimRightText(" A B \t"), " A B \t");  // a trailing tab stays
  EXPECT_EQ(TrimRightText(" A B   "), " A B");
  EXPECT_EQ(TrimText("  A B  "), "A B");
  EXPECT_EQ(TrimText("    "), "");
  EXPECT_EQ(TrimText(""), "");
  // UTF-8 at the front is text, not filler.
  EXPECT_EQ(TrimLeftText(" µF"), "µF");
  EXPECT_EQ(TrimLeftText("Ω"), "Ω");
}

TEST_F(NextWordTest, SplitsAtBlanksAndKeepsTheSeparator) {
  ExpectTakes(NextWord, {{"  ABC  DEF", "ABC", "  DEF"},
                         {"  DEF", "DEF", ""},
                         {"", "", ""},
                         {"   ", "", ""},
                         {"A\tB C", "A\tB", " C"}});
  ExpectTakes(SplitFirstWord, {{"  ABC  DEF", "ABC", "  DEF"}, {"X", "X", ""}});
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(NextWordTest, LinesOver1450CharactersAreOneWordWithOneWarning) {
  std::string at_limit = " " + std::string(1447, 'a') + " b";
  ASSERT_EQ(at_limit.size(), 1450u);
  EXPECT_EQ(NextWord(at_limit), std::string(1447, 'a'));
  EXPECT_EQ(at_limit, " b");
  EXPECT_TRUE(LogLines().empty());

  const std::string long_line = " " + std::string(1447, 'a') + " bc";
  ASSERT_EQ(long_line.size(), 1451u);
  std::string line = long_line;
  EXPECT_EQ(NextWord(line), long_line);  // whole and untrimmed
  EXPECT_EQ(line, "");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Warning: Line to Long from this file"}));

  // SplitFirstWord has no limit.
  line = long_line;
  EXPECT_EQ(SplitFirstWord(line), std::string(1447, 'a'));
  EXPECT_EQ(LogLines().size(), 1u);
}

TEST(SexprTokens, TokensQuotesAndDelimiters) {
  ExpectTakes(NextSexprToken, {{"\"R1\" (layer F.Cu)", "R1", " (layer F.Cu)"},
                               {" (layer F.Cu)", "", "(layer F.Cu)"},
                               {"layer F.Cu)", "layer", " F.Cu)"},
                               {"F.Cu)", "F.Cu", ")"},
                               {"(", "", "("},
                               {"word", "word", ""},
                               {"", "", ""},
                               {" \t ", "", ""},
                               {"\"open quote", "open quote", ""},
                               // \" is a quote of the text, \\ one backslash;
                               // any other backslash stays, unquoted too.
                               {"\"a\\\" b\" c", "a\" b", " c"},
                               {"\"C1\\\\\" (at", "C1\\", " (at"},
                               {"\"a\\nb\\\\\\\"\"", "a\\nb\\\"", ""},
                               {"\"open\\\"", "open\"", ""},
                               {"\"tail\\", "tail\\", ""},
                               {"NF\\\\DNP (at", "NF\\\\DNP", " (at"},
                               {"\"\" x", "", " x"}});
}

// Where a quoted text closes: a backslash escapes the character after it,
// so the parity of a run of backslashes before a quote decides, however
// long the run, and escaped quotes after plain text do not close it.
TEST(SexprTokens, ClosingQuoteTakesEveryBackslashAsAnEscape) {
  constexpr size_t kUnclosed = std::string_view::npos;
  const std::string even_run = "\"" + std::string(4000, '\\') + "\" x";
  const std::string odd_run = "\"" + std::string(4001, '\\') + "\" x";
  const std::string escaped_quotes = "\"" + std::string(1000, 'a') + [] {
    std::string s;
    for (int i = 0; i < 500; ++i) s += "\\\\\\\"";  // \\\" : a backslash and a quote of the text
    return s;
  }() + "\" x";
  struct Case {
    std::string text;
    size_t open;
    size_t close;
  } cases[] = {
      {"\"abc\" x", 0, 4},
      {"\"\" x", 0, 1},
      {"\"a\\\"b\" x", 0, 5},         // "a\"b"   : \" is a quote of the text
      {"\"a\\\\\" x", 0, 4},          // "a\\"    : \\ is a backslash, the quote ends
      {"\"a\\\\\\\"\" x", 0, 6},      // "a\\\""  : \\\" does not end
      {"\"a\\nb\\\\\" x", 0, 7},      // "a\nb\\" : any other backslash stays
      {"x \"C1\\\\\" \"y\"", 2, 7},   // opened inside the line
      {"\"abc", 0, kUnclosed},            // unclosed
      {"\"abc\\", 0, kUnclosed},          // trailing backslash
      {"\"abc\\\"", 0, kUnclosed},        // the last quote escaped
      {"\"", 0, kUnclosed},
      {"\"\\\"\\\\\"", 0, 5},         // "\"\\"
      {even_run, 0, 4001},
      {odd_run, 0, kUnclosed},
      {escaped_quotes, 0, escaped_quotes.size() - 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(SexprClosingQuote(c.text, c.open), c.close);
  }
  // The text between the quotes reads its escapes.
  std::string line = even_run;
  EXPECT_EQ(NextSexprToken(line), std::string(2000, '\\'));
  EXPECT_EQ(line, " x");
  line = escaped_quotes;
  std::string quotes;
  for (int i = 0; i < 500; ++i) quotes += "\\\"";
  EXPECT_EQ(NextSexprToken(line), std::string(1000, 'a') + quotes);
}

TEST(SexprTokens, TakeQuotedTextOnlyTakesAQuoteAtTheFront) {
  ExpectTakes(TakeQuotedText, {{"R1 \"x\"", "", "R1 \"x\""},
                               {"  R1", "", "R1"},
                               {" \"a b\" c", "a b", " c"},
                               {"\"tail", "tail", ""},
                               {"", "", ""}});
}

TEST(SexprTokens, TakeTangoQuotedTakesUpToTheNextQuote) {
  ExpectTakes(TakeTangoQuoted, {{"\"abc\" 10 20", "abc", " 10 20"},
                                {"abc", "abc", "abc"},
                                {"  abc\" 10", "abc", " 10"},
                                {"\"open", "open", "open"},
                                {"   ", "", ""},
                                {"", "", ""}});
}

TEST(TextCharacters, RemovingAndBlanking) {
  EXPECT_EQ(RemoveQuotes("\"a\"b\""), "ab");
  EXPECT_EQ(RemoveBrackets("(a(b))c"), "abc");
  EXPECT_EQ(OpenBracketToBlank("(a(b))"), " a b))");
  EXPECT_EQ(UnderscoreToBlank("_A_B"), " A B");
  EXPECT_EQ(BracketsToBlank("(1 2)"), " 1 2 ");
  EXPECT_EQ(RemoveQuotes("none"), "none");
}

TEST(TextCharacters, LibraryPrefixAndLastUnderscore) {
  const std::vector<std::pair<std::string, std::string>> prefixes = {
      {"Lib:Name", "Name"}, {"Name:", ""}, {"Name", "Name"}, {":x", "x"}, {"a:b:c:d", "b:c:d"}, {"", ""}};
  for (const auto& [text, kept] : prefixes) {
    std::string t = text;
    StripLibraryPrefix(t);
    EXPECT_EQ(t, kept) << text;
  }
  const std::vector<std::pair<std::string, std::string>> underscores = {
      {"A_B_C", "A_B"}, {"NAME", "NAME"}, {"A_", "A"}, {"_A", ""}, {"", ""}};
  for (const auto& [text, kept] : underscores) {
    std::string t = text;
    CutAtLastUnderscore(t);
    EXPECT_EQ(t, kept) << text;
  }
}

TEST(TextNumbers, TextToIntReadsAsStrtolBaseZero) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"010", 8},          {"0x1F", 31},         {"0X1f", 31},  {"12.7", 12},  {"09", 0},
      {"-0x10", -16},      {"abc", 0},           {"", 0},       {"  +42mm", 42}, {"-7", -7},
      {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483649", INT_MIN},
      {"99999999999999999999999", INT_MAX}, {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToInt(text), value) << "'" << text << "'";
}

TEST(TextNumbers, TextToFloatReadsDecimalTextOnly) {
  const std::vector<std::pair<std::string, float>> cases = {
      {"1.5mm", 1.5f}, {"", 0.0f},      {"1,5", 1.0f},     {"  -2.25", -2.25f}, {"+.5", 0.5f},
      {"5.", 5.0f},    {"1e3", 1000.0f}, {"2.5E-1x", 0.25f}, {"7e", 7.0f},       {"7e+", 7.0f},
      {".", 0.0f},     {"-", 0.0f},     {"0x10", 0.0f},    {"10x", 10.0f},      {"0.1", 0.1f},
      {"1e400", 3.4028235e38f},
      // Words without a number: only the three number words below read
      // otherwise.
      {"information", 0.0f}, {"nanometre", 0.0f}, {"inff", 0.0f}, {"in", 0.0f}, {"n", 0.0f}, {"infinity2", 0.0f},
      {"nan_1", 0.0f},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToFloat(text), value) << "'" << text << "'";
  EXPECT_EQ(TextToDouble("0.1"), 0.1);
  EXPECT_EQ(TextToDouble("0x1p3"), 0.0);
}

// "nan", "inf" and "infinity" where a number stands name what no board
// holds; they were read as 0 and the part placed there. An infinity stays
// one in single precision too: held at the range's end it would come back
// finite once a reader scales it down to millimetres.
TEST(TextNumbers, NumberWordsReadAsWhatTheyName) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<std::string, double>> cases = {
      {"nan", NAN},  {"NaN", NAN},        {"-nan", NAN},      {" +NAN", NAN},     {"nan)", NAN},
      {"inf", kInf}, {"-INF", -kInf},     {"+Inf", kInf},     {"infinity", kInf}, {"-Infinity))", -kInf},
      {"inf,", kInf}, {"\tinf mm", kInf},
      // A unit glued on, as a program printing its lengths with "%fmm" writes it.
      {"nanmm", NAN}, {"-infmm", -kInf}, {"NaNmil", NAN}, {"infinch", kInf}, {"-INFINITYIN", -kInf},
      {"nanin)", NAN},
      // Every unit spelling the length converters read.
      {"nanmils", NAN}, {"infmils", kInf}, {"naninches", NAN}, {"-INFINITYINCHES", -kInf},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE("'" + text + "'");
    double word = 0;
    EXPECT_TRUE(ReadNonFiniteWord(text, word));
    const double read = TextToDouble(text);
    const float single = TextToFloat(text);
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(word) && std::isnan(read) && std::isnan(single));
    } else {
      EXPECT_EQ(word, value);
      EXPECT_EQ(read, value);
      EXPECT_EQ(single, static_cast<float>(value));
    }
  }
  double word = 1;
  for (const char* text : {"", "information", "nanometre", "0", "1e400", "n", "-", "in f", "nanmmx", "infcm", "nanmilsx", "infinchess"}) {
    EXPECT_FALSE(ReadNonFiniteWord(text, word)) << text;
  }
  EXPECT_EQ(word, 1);
}

// Short numbers take a quicker way than strtod; the result must be the
// same double to the last bit, signs, zeros and long fractions included.
TEST(TextNumbers, TextToDoubleIsStrtodToTheLastBit) {
  std::vector<std::string> texts = {"0", "-0", "+1.5", "1.", ".5", "-.25", "123456789012345", "1234567890123456",
                                    "0.000000000000001", "9007199254740993", "1e3", "-2.5e-3", "4.35)"};
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    std::string text = random() % 2 ? "-" : "";
    text += std::to_string(random() % 100000);
    text += "." + std::to_string(random() % 1000000000);
    texts.push_back(text.substr(0, 4 + random() % 16));
  }
  for (const std::string& text : texts) {
    const double expected = CStrtod(std::string(text).c_str(), nullptr);
    const double read = TextToDouble(text);
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << " " << read << " " << expected;
    // The one-pass reading of plain numbers gives the same double.
    double plain = 0;
    if (ReadPlainDecimal(text, plain)) {
      EXPECT_EQ(std::memcmp(&plain, &expected, sizeof plain), 0) << text << " " << plain << " " << expected;
    }
  }
}

// Only a whole plain number (closing parentheses after it allowed) takes
// the one-pass way; anything with a unit, exponent, blank or too many
// digits is left to the full reading.
TEST(TextNumbers, ReadPlainDecimalTakesOnlyWholePlainNumbers) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"12.5", true},   {"-0.8))", true}, {"+3", true},   {"5.", true},       {".25", true},
      {"", false},      {"-", false},     {".", false},   {"1e3", false},     {" 5", false},
      {"5mm", false},   {"2mil", false},  {"1.2.3", false}, {"4)x", false},   {"1234567890123456", false},
  };
  for (const auto& [text, plain] : cases) {
    double value = -1;
    EXPECT_EQ(ReadPlainDecimal(text, value), plain) << "'" << text << "'";
    if (plain) {
      EXPECT_EQ(value, TextToDouble(text)) << "'" << text << "'";
    }
  }
}

TEST_F(NextWordTest, TraceLineWritesLinesAndIgnoredLinesWriteNothing) {
  const std::string path = ScratchFile("trace.TST");
  {
    OutputFile trace;
    ASSERT_TRUE(trace.Open(path));
    TraceLine(trace, "first");
    CountIgnoredLine(trace, "skipped");
    TraceLine(trace, "");
    TraceLine(trace, "two\nlines");
    ASSERT_TRUE(trace.Close());
  }
  EXPECT_EQ(ReadFile(path), "first\r\n\r\ntwo\r\nlines\r\n");
}
