#include <gtest/gtest.h>

#include <clocale>

#include "test_support.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new FreshFormEnvironment);
  return RUN_ALL_TESTS();
}
