/*
 * Compares the bytes a writer produced with a hex golden file and, on a mismatch, says where it
 * is. Whole-line "#" comments become headings, each recording the expected-byte offset where its
 * block begins. Other lines are parsed with ParseHexGolden and appended. std::mismatch finds the
 * first differing offset, then the last heading at or before it names the block in the report.
 */
#include "hex_golden_blocks.h"

#include <algorithm>
#include <vector>

#include "hex_golden.h"
#include "model/c_format.h"
#include "model/text_file.h"

namespace {

// start is the expected-byte offset where the heading's block begins.
struct GoldenBlock {
  size_t start;
  std::string heading;
};

// Gives up to eight bytes from at as "%02X " text, for example "01 68 "; at or past the end it
// gives "(end of file)".
std::string HexAt(const std::string& bytes, size_t at) {
  std::string text;
  for (size_t i = at; i < std::min(bytes.size(), at + 8); ++i)
    text += Format("%02X ", static_cast<unsigned char>(bytes[i]));
  return text.empty() ? "(end of file)" : text;
}

}  // namespace

testing::AssertionResult SameAsHexGolden(const std::string& actual, const std::string& golden_path) {
  std::string text;
  if (!ReadFileBytes(golden_path, text)) return testing::AssertionFailure() << "cannot read " << golden_path;
  std::string expected;
  // The offset-0 entry guarantees the search below always finds a block.
  std::vector<GoldenBlock> blocks{{0, "(before the first heading)"}};
  LineReader lines(text);
  for (std::string line; lines.Next(line);) {
    const size_t first = line.find_first_not_of(" \t");
    // Only a line starting with "#" after blanks is a heading; a "#" after bytes is cut by
    // ParseHexGolden.
    if (first != std::string::npos && line[first] == '#')
      blocks.push_back({expected.size(), line.substr(first)});
    else
      expected += ParseHexGolden(line);
  }
  // The four-iterator form stops at the shorter end: 47 matching bytes against 48 expected gives
  // at 47.
  const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const size_t at = static_cast<size_t>(mismatch.first - actual.begin());
  if (at == actual.size() && at == expected.size()) return testing::AssertionSuccess();
  // Searching from the back picks the last block starting at or before at; of two headings at one
  // offset, the later wins.
  const auto block = std::find_if(blocks.rbegin(), blocks.rend(), [&](const GoldenBlock& b) { return b.start <= at; });
  return testing::AssertionFailure() << actual.size() << " bytes written, " << expected.size() << " in "
                                     << golden_path << "; first difference at offset " << at << ", offset "
                                     << at - block->start << " of \"" << block->heading << "\": " << HexAt(actual, at)
                                     << "instead of " << HexAt(expected, at);
}
