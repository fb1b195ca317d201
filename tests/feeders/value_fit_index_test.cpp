/*
 * Tests ValueFitIndex, which for a probe lists, in value order, every value that lies within the
 * probe or holds it. FitsOf asks once with the probe alone and once with it after 70 filler
 * probes, and requires both answers to match. Edge cases cover nesting, duplicates, empty strings,
 * and bytes above 0x7F or NUL. A random test checks each probe twice against a direct two-way
 * find.
 */
#include "feeders/value_fit_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The fits of `probe`, alone and among enough other probes that the index
// stops testing pairs one by one; both must agree.
std::vector<size_t> FitsOf(const std::vector<std::string_view>& values, std::string_view probe) {
  std::vector<std::string> others;
  // The fillers only raise the probe count; only the last probe, the one under test, is asked.
  for (int i = 0; i < 70; ++i) others.push_back("zz" + std::to_string(i));
  std::vector<size_t> alone, among;
  ValueFitIndex(values, {probe}).Fitting(0, alone);
  std::vector<std::string_view> probes(others.begin(), others.end());
  probes.push_back(probe);
  ValueFitIndex(values, probes).Fitting(probes.size() - 1, among);
  EXPECT_EQ(alone, among);
  return among;
}

TEST(ValueFitIndex, CasesAtTheEdges) {
  struct Case {
    const char* what;
    std::vector<std::string_view> values;
    std::string_view probe;
    std::vector<size_t> fits;
  };
  const Case cases[] = {
      {"within and holding, in value order", {"LM358N", "LM", "LM741", "LM358", "M3"}, "LM358", {0, 1, 3, 4}},
      {"texts that end inside each other, each once", {"aaa", "a", "aa", "aaaaa", "b"}, "aaaa", {0, 1, 2, 3}},
      {"equal values all fit", {"X", "Y", "X"}, "X", {0, 2}},
      {"an empty value lies within every probe", {"", "Q"}, "P", {0}},
      {"an empty probe lies within every value", {"", "Q"}, "", {0, 1}},
      {"no values", {}, "P", {}},
      {"bytes above 0x7F and NUL", {std::string_view("\xC2\xB5\0F", 4), "\xB5"}, std::string_view("2\xC2\xB5\0F", 5),
       {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsOf(c.values, c.probe), c.fits) << c.what;
}

// Random texts over two letters, where every kind of overlap is common,
// against the plain test of every pair.
TEST(ValueFitIndex, AgreesWithEveryPair) {
  uint32_t seed = 11;
  // A fixed linear congruential generator, so every run draws the same texts; each draw uses the
  // bits above 16.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  auto text = [&] {
    // Lengths 0 to 7 over a and b, with b about a third of the time, so empty texts and overlaps
    // are frequent.
    std::string t(next() >> 16 & 7, 'a');
    for (char& c : t) c = (next() >> 16) % 3 == 0 ? 'b' : 'a';
    return t;
  };
  for (int trial = 0; trial < 300; ++trial) {
    // Between 0 and 15 values, so sometimes none, and between 1 and 16 probes.
    std::vector<std::string> value_texts(next() >> 16 & 15), probe_texts(1 + (next() >> 16 & 15));
    for (std::string& t : value_texts) t = text();
    for (std::string& t : probe_texts) t = text();
    const std::vector<std::string_view> values(value_texts.begin(), value_texts.end());
    const std::vector<std::string_view> probes(probe_texts.begin(), probe_texts.end());
    ValueFitIndex index(values, probes);
    std::vector<size_t> out;
    // Each probe twice: the second asks what the first worked out.
    for (size_t q = 0; q < 2 * probes.size(); ++q) {
      // q runs over the probes twice, so p repeats each probe once more after all have been asked.
      const size_t p = q % probes.size();
      std::vector<size_t> expected;
      for (size_t v = 0; v < values.size(); ++v)
        if (probes[p].find(values[v]) != std::string_view::npos || values[v].find(probes[p]) != std::string_view::npos)
          expected.push_back(v);
      index.Fitting(p, out);
      ASSERT_EQ(out, expected) << "trial " << trial << " probe " << p;
    }
  }
}

}  // namespace
