// Small boards for the feeder tests: components appended in the order given
// (already in feeder order unless a test says otherwise).
#pragma once

#include <string>

#include "model/component_order.h"
#include "model/globals.h"
#include "test_support.h"

struct PartSpec {
  std::string designator;
  std::string comment;
  std::string pattern;
};

inline T_Component& AddComponent(const PartSpec& part) {
  T_Component& c = ComponentList.emplace_back();
  c.Designator = part.designator;
  c.Comment = part.comment;
  c.Pattern = part.pattern;
  // The digits after the letters, as the classifier would have set them.
  const size_t digits = part.designator.find_first_of("0123456789");
  c.DesignatorNumber = digits == std::string::npos ? 0 : std::stoi(part.designator.substr(digits));
  c.ComponentType = part.designator.substr(0, 1);
  c.Comment_Value = 1e-30f;  // the no-value marker
  return c;
}

inline void AddComponents(std::initializer_list<PartSpec> parts) {
  for (const auto& part : parts) AddComponent(part);
}

// A fresh board with the program's default designator order, as the
// processing run sets it before feeders are generated.
class FeederBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetDesignatorSortOrder("RLCDQU");
  }
};
