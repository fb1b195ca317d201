// Entry of the window tests: one QApplication for all of them, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "test_support.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new FreshFormEnvironment);
  return RUN_ALL_TESTS();
}
