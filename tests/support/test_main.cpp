/*
 * Starts gtest with FreshFormEnvironment and GuardForkedChildren in place before all tests run.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "as_user.h"
#include "test_support.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new FreshFormEnvironment);
  GuardForkedChildren();
  return RUN_ALL_TESTS();
}
