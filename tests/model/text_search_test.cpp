/*
 * Checks ContainsText, a test for whether one byte string holds another. It runs hand-picked edge
 * cases first, then compares against std::string::find on thousands of pseudo-random texts.
 */
#include "model/text_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(TextSearch, CasesAtTheEdges) {
  struct Case {
    std::string text, part;
    bool found;
  };
  // A thousand 'a's match the needle's run of 'a's at every shift, so only a text ending in "b"
  // can hold a needle that ends in "b". Needles of 201 and 601 letters try a short and a long run.
  const std::string periodic(1000, 'a');
  const Case cases[] = {
      {"", "", true},
      {"abc", "", true},
      {"", "a", false},
      {"abc", "abc", true},
      {"abc", "abd", false},
      {"ab", "abc", false},
      {"xxabcabd", "abcabd", true},
      {std::string("a\0b", 3), std::string("\0b", 2), true},
      {periodic, periodic.substr(0, 200) + "b", false},
      {periodic + "b", periodic.substr(0, 200) + "b", true},
      {periodic + "b", periodic.substr(0, 600) + "b", true},
      {"aabaabaaab", "aabaaab", true},
      {"aabaabaab", "aabaaab", false},
  };
  // Both lengths are printed because a text may be long or hold a zero byte.
  for (const Case& c : cases) EXPECT_EQ(ContainsText(c.text, c.part), c.found) << c.text.size() << " " << c.part.size();
}

// Needles on both sides of each search's range of lengths, over two letters
// so that borders and near misses are everywhere, against the standard find.
TEST(TextSearch, AgreesWithFindOnEveryLength) {
  // The fixed seed makes every run repeat the same trials. next is a 32-bit linear congruential
  // step, and its wrap-around is defined because the arithmetic is unsigned.
  uint32_t seed = 7;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int trial = 0; trial < 3000; ++trial) {
    const size_t part_length = next() >> 8 & 511;
    std::string part(part_length, 'a');
    for (char& c : part) c = (next() >> 16) % 5 == 0 ? 'b' : 'a';
    std::string text(part_length + (next() >> 8 & 1023), 'a');
    for (char& c : text) c = (next() >> 16) % 5 == 0 ? 'b' : 'a';
    // Even trials plant the needle at a random offset, so about half the needles must be found.
    // The modulus counts the offsets where the needle fits, e.g. 11 for a 10-letter needle in a
    // 20-letter text.
    if (trial % 2 == 0 && part_length <= text.size())
      text.replace((next() >> 8) % (text.size() - part_length + 1), part_length, part);
    ASSERT_EQ(ContainsText(text, part), text.find(part) != std::string::npos) << "trial " << trial;
  }
}

}  // namespace
