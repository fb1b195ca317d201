// The KiCad line source against a plain reading of the same bytes: lines
// cut at Ctrl-Z, at LF and at their first CR, parenthesis depth outside
// quoted texts, and groups passed over whole.
#include "readers/scan_kicad/kicad_logical_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/text_file.h"

namespace {

struct PlainLine {
  std::string text;
  int depth_before, depth_after;
};

int PlainDepth(const std::string& line, int depth) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '(') {
      ++depth;
    } else if (line[i] == ')') {
      depth = depth > 0 ? depth - 1 : 0;
    } else if (line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i)
        if (line[i] == '\\') ++i;
    }
  }
  return depth;
}

std::vector<PlainLine> PlainLines(const std::string& bytes) {
  std::vector<PlainLine> lines;
  LineReader reader(bytes);
  std::string line;
  int depth = 0;
  while (reader.Next(line)) {
    line = line.substr(0, line.find('\r'));
    int after = PlainDepth(line, depth);
    lines.push_back({line, depth, after});
    depth = after;
  }
  return lines;
}

TEST(KicadLineSource, LinesAndDepthsAsAPlainReadingGivesThem) {
  std::mt19937 random(11);
  const std::string alphabet = "(()) \"\"\\\r\n\n\nax1";
  // Zone-like text: long runs of points between few quotes and CRs.
  const char* const pieces[] = {"(xy 1.5 2) ", "(xy 3 4)", "(pts ", ")", ")", "\n", "\n    ", "(", "(", "\"a)\"",
                                "\r\n", "(arc (start 1 2) (mid 3 4) (end 5 6))\n"};
  for (int round = 0; round < 600; ++round) {
    std::string bytes;
    if (round % 3 == 2) {
      bytes = "(zone\n";
      const int count = static_cast<int>(random() % 300);
      for (int i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces) / (random() % 4 ? 2 : 1)];
    } else {
      const int size = static_cast<int>(random() % 400);
      for (int i = 0; i < size; ++i) bytes += alphabet[random() % alphabet.size()];
    }
    if (round % 10 == 0) bytes.insert(random() % (bytes.size() + 1), 1, '\x1a');
    SCOPED_TRACE(testing::PrintToString(bytes));
    std::vector<PlainLine> plain = PlainLines(bytes);
    // Passing over a group: every line after the one that opened it while
    // it is still open.
    const bool skip = round % 2 == 1;
    KicadLineSource source(bytes);
    KicadLine line;
    size_t at = 0;
    while (source.Next(line)) {
      if (at == plain.size()) {
        // The final empty line of a text that ends with LF (or is empty).
        EXPECT_TRUE(line.text.empty());
        EXPECT_FALSE(source.Next(line));
        break;
      }
      ASSERT_LT(at, plain.size());
      EXPECT_EQ(line.text, plain[at].text);
      EXPECT_EQ(line.first_line, static_cast<int>(at) + 1);
      EXPECT_EQ(line.depth_before, plain[at].depth_before);
      EXPECT_EQ(line.depth_after, plain[at].depth_after);
      ++at;
      if (skip && line.depth_after > line.depth_before) {
        source.SkipInside(line.depth_before);
        while (at < plain.size() && plain[at].depth_after > line.depth_before) ++at;
      }
    }
    EXPECT_EQ(at, plain.size());
  }
}

}  // namespace
