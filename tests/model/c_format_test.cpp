#include "model/c_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "model/text_file.h"
#include "test_support.h"

namespace {
// Finds a locale whose decimal point is a comma, if the machine has one.
const char* CommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_NUMERIC, name)) return name;
  }
  return nullptr;
}
}  // namespace

TEST(CFormat, NumbersUseAPointUnderACommaLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = CommaLocale();
  if (!comma) GTEST_SKIP() << "no comma-decimal locale installed";
  char probe[32];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");  // the locale really is active
  EXPECT_EQ(Format("%6.3f|%5.2f", 12.5, -0.25), "12.500|-0.25");
  EXPECT_DOUBLE_EQ(CAtof("12.75mm"), 12.75);
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(CFormat, LongOutputIsNotCut) {
  const std::string wide(1000, 'x');
  EXPECT_EQ(Format("%s%d", wide.c_str(), 7), wide + "7");
}

// The printf-free formatting must give printf's text to the byte, for the
// record forms the writers use and for odd numbers; other forms fall back.
TEST(CFormat, FastFormatMatchesFormat) {
#define EXPECT_SAME_TEXT(...) EXPECT_EQ(FastFormat(__VA_ARGS__), Format(__VA_ARGS__)) << #__VA_ARGS__
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {0.0, -0.0, 0.125, 2.675, -3.25, 0.7f + 0.0, 25.4f + 0.0, 359.9f + 0.0, 1e12, -1e300, nan,
                         -nan, inf, -inf, 0.005, 99.995}) {
    EXPECT_SAME_TEXT("X%-5.2f Y%5.2f|%8.2f|%9.2f|%-.3f|%.3f|%6.3f|%3.0f|%f|%6.4f", v, v, v, v, v, v, v, v, v, v);
  }
  for (const int v : {0, 7, -12, 2147483647, -2147483647 - 1}) EXPECT_SAME_TEXT("N%-i P%i|%3i|%-4d|%d%%", v, v, v, v, v);
  EXPECT_SAME_TEXT("%s%lld|%li", "count ", 100000000000LL, 12L);
  EXPECT_SAME_TEXT("\"%s\" = ( \"%15s\",\"%-6s\",\"%.2s\" )", "R1", "10k", "ab", "xyz");
  EXPECT_SAME_TEXT("%05i|%+d|%x|% d|%*d", -12, 3, 255, 4, 5, 6);
  EXPECT_SAME_TEXT("no conversions at all");
  const std::string wide(1000, 'x');
  EXPECT_SAME_TEXT("%s%d", wide.c_str(), 7);
#undef EXPECT_SAME_TEXT
}

class TextFileTest : public BoardTest {};

TEST_F(TextFileTest, TextModeWritesCrLfAndBinaryWritesBytes) {
  const std::string path = ScratchFile("out.txt");
  OutputFile text;
  ASSERT_TRUE(text.Open(path));
  text.Printf("a %d\nb\n", 1);
  ASSERT_TRUE(text.Close());
  EXPECT_EQ(ReadFile(path), "a 1\r\nb\r\n");
  OutputFile binary;
  ASSERT_TRUE(binary.Open(path, OutputFile::Binary));
  binary.Write("x\ny");
  binary.Put(0);
  ASSERT_TRUE(binary.Close());
  EXPECT_EQ(ReadFile(path), std::string("x\ny\0", 4));
  EXPECT_FALSE(OutputFile().Open(Scratch().string()));  // a folder is not a file
}

TEST(LineReader, CrLfLfLastLineCtrlZAndByteOrderMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"", {}},
      {"one\r\ntwo\x1agarbage\n", {"one", "two"}},
      // A byte-order mark at the very start is no text; further on it is.
      {"\xEF\xBB\xBFone\n\xEF\xBB\xBFtwo", {"one", "\xEF\xBB\xBFtwo"}},
      {"\xEF\xBB\xBF", {}},
  };
  for (const auto& c : cases) {
    LineReader reader(c.bytes);
    std::vector<std::string> got;
    std::string line;
    while (reader.Next(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines) << c.bytes;
  }
}
