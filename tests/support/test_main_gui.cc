// Entry of the window tests: one QApplication for all of them, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "as_user.h"
#include "test_support.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new FreshFormEnvironment);
  GuardForkedChildren();
  return RUN_ALL_TESTS();
}
