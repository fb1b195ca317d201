// Which rows' packages a feeder's pattern holds, found in one pass for many
// packages, must be what testing each row's package finds: the count of
// rows and the last of them, repeated and empty packages included.
#include "feeders/package_fits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string RandomText(std::mt19937& random, size_t longest) {
  std::string text(std::uniform_int_distribution<size_t>(0, longest)(random), 'a');
  for (char& c : text) c = "ab0"[std::uniform_int_distribution<int>(0, 2)(random)];
  return text;
}

TEST(PackageFitsTest, OnePassFindsWhatEachRowsTestFinds) {
  std::mt19937 random(85);
  for (int trial = 0; trial < 300; ++trial) {
    // Few packages are tested one by one, many through the matcher.
    const size_t count = trial % 2 == 0 ? 5 : 40;
    std::vector<std::string> packages;
    for (size_t r = 0; r < count; ++r)
      packages.push_back(r > 0 && random() % 4 == 0 ? packages[random() % r] : RandomText(random, 3));
    PackageFits fits;
    for (size_t r = 0; r < count; ++r) fits.Add(packages[r], r);
    for (int probe = 0; probe < 10; ++probe) {
      const std::string pattern = RandomText(random, 8);
      uint64_t rows = 0;
      size_t last = 0;
      for (size_t r = 0; r < count; ++r)
        if (pattern.find(packages[r]) != std::string::npos) {
          ++rows;
          last = r;
        }
      const PackageFits::Fit fit = fits.In(pattern);
      ASSERT_EQ(fit.rows, rows) << "trial " << trial << " pattern " << pattern;
      if (rows > 0) {
        ASSERT_EQ(fit.last, last) << "trial " << trial << " pattern " << pattern;
      }
    }
  }
}

}  // namespace
