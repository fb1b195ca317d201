#include "model/path_key.h"

#include <gtest/gtest.h>

#include <filesystem>

// Two spellings of one file give one key; the key is what the library's
// own absolute-and-normal path gives, less a closing slash.
TEST(AbsoluteNormalPath, OneFileOneKey) {
  const std::string here = std::filesystem::current_path().string();
  const struct {
    const char* path;
    std::string key;
  } cases[] = {
      {"/boards/a.pik", "/boards/a.pik"},
      {"//boards///a.pik", "/boards/a.pik"},
      {"/boards/./out/../a.pik", "/boards/a.pik"},
      {"/../../a.pik", "/a.pik"},
      {"/boards/out/", "/boards/out"},
      {"/", "/"},
      {"a.pik", here + "/a.pik"},
      {"./x/../a.pik", here + "/a.pik"},
      {"", here},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AbsoluteNormalPath(c.path), c.key) << c.path;
    if (c.key != "/" && c.path[0] != '\0' && std::string(c.path).back() != '/')
      EXPECT_EQ(AbsoluteNormalPath(c.path), std::filesystem::absolute(c.path).lexically_normal().string()) << c.path;
  }
}
