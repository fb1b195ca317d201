// PROCESS end to end on GenCAD exports of real boards: the reader is wired
// in, and no part is lost on the way to the component dump.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/form1.h"
#include "model/globals.h"
#include "test_support.h"

namespace {

class ProcessGenCADTest : public BoardTest, public testing::WithParamInterface<const char*> {};

TEST_P(ProcessGenCADTest, EveryPartReachesTheDump) {
  const std::string name = GetParam();
  ProcessCopyOf("gencad/" + name + ".cad", name + ".cad");
  const std::string input = ScratchFile(name + ".cad");

  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GENCAD 1.4 ASCII file reader in development!..."), lines.end());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("erased for bad XY Location"), std::string::npos) << line;
    EXPECT_EQ(line.find("not available yet"), std::string::npos) << line;
  }
  // Every component of the file, "REF**" logos included, is in the dump.
  const std::string cad = ReadFile(input);
  const std::string dump = ReadFile(ScratchFile(name + ".TST"));
  size_t components = 0;
  for (size_t at = cad.find("\nCOMPONENT \""); at != std::string::npos; at = cad.find("\nCOMPONENT \"", at + 1)) {
    ++components;
    const size_t open = at + 12;
    const std::string designator = cad.substr(open, cad.find('"', open) - open);
    EXPECT_NE(dump.find("\n" + designator + "\t"), std::string::npos) << designator;
  }
  EXPECT_GT(components, 30u);
}

INSTANTIATE_TEST_SUITE_P(KicadExports, ProcessGenCADTest,
                         testing::Values("RP2040-PICO-PC_rev_D", "fomu-pvt", "toorcamp2018badge",
                                         "bms-c1_kicad8_drill-origin"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
