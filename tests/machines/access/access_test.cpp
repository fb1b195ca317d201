// The Access SQL export: numbers as the table columns take them, flags,
// every component whether placed or not, and texts kept as literals.
#include <gmock/gmock.h>

#include "machines/access/access_writer.h"
#include "machines/machine_test_support.h"

namespace {

using testing::HasSubstr;

class AccessSQLTest : public MachineWriterTest {};

// Each entry gives designator, comment, pattern, X, Y, rotation and feeder ID. The second part has
// feeder 0, which is none.
TEST_F(AccessSQLTest, ValuesAsTheColumnsTakeThem) {
  AddParts({{"R1234", "4700", "0805-LONG-PATTERN-NAME", 5, 123.456f, 0, 1}, {"R2", "1n", "0805", 0, 0, 0, 0}});
  ComponentList.front().Comment_Value = 4700;
  ComponentList.front().BigPad = true;
  // The float nearest to 1e-9 is written at full precision, which gives "9.99999972e-10".
  ComponentList.back().Comment_Value = 1e-9f;
  FeederList.front().BigPad = true;
  WriteAccessSQL(nullptr);
  const std::string file = Output("program.POS");
  // X 5 is written as " 5.00" and Y 123.456 as "123.46", with two decimals padded to five
  // characters. The comment text is written apart from Comment_Value.
  EXPECT_THAT(file, HasSubstr("  VALUES (\"1\",\" 5.00\",\"123.46\",\" 0.00\",\"4700\",False,False,True,False,False,"
                              "False,False,False,False,True,True,False,\" 0.00\",\"TOP\",\"0805-LONG-PATTERN-NAME\","
                              "\"4700\",\"R1234\",\"\");\r\n"));
  // A part without a feeder sorts as feeder 0.
  EXPECT_THAT(file, HasSubstr("  VALUES (\"0\",\" 0.00\",\" 0.00\",\" 0.00\",\"9.99999972e-10\",False"));
  // This is the feeder table's row for feeder 1, with its ID unquoted, its texts taken from the
  // part, and True from the feeder's BigPad.
  EXPECT_THAT(file, HasSubstr("  VALUES (1,\"4700\",\"0805-LONG-PATTERN-NAME\",0,0,\" 0.00\",\" 0.00\",\" 0.00\","
                              "\" 0.00\",\" 0.00\",True,0,"));
}

// A double quote inside a text is doubled, so the rest of the text, SQL included, stays inside one
// string literal.
TEST_F(AccessSQLTest, TextsStayOneLiteral) {
  AddParts({{"R\"1", "10\"k\"); DROP TABLE T_Feeder; --", "0805", 0, 0, 0, 1}});
  WriteAccessSQL(nullptr);
  const std::string file = Output("program.POS");
  EXPECT_THAT(file, HasSubstr(",\"10\"\"k\"\"); DROP TABLE T_Feeder; --\",\"R\"\"1\",\"\");\r\n"));
  EXPECT_THAT(file, HasSubstr("  VALUES (1,\"10\"\"k\"\"); DROP TABLE T_Feeder; --\",\"0805\","));
}

// A feeder that feeds no component still gets its own row, filled with empty texts and zeros, and
// the log names it.
TEST_F(AccessSQLTest, FeederWithoutComponentsAndEmptyLists) {
  FeederList.emplace_back().FeederID = 7;
  WriteAccessSQL(nullptr);
  const std::string file = Output("program.POS");
  // With no components at all, the table and index definitions are still written.
  EXPECT_THAT(file, HasSubstr("   WITH PRIMARY ;\r\nCREATE UNIQUE INDEX [ByID]\r\n   ON T_Feeder ([ID])\r\n"));
  EXPECT_THAT(file,
              testing::EndsWith("  VALUES (7,\"\",\"\",0,0,\" 0.00\",\" 0.00\",\" 0.00\",\" 0.00\",\" 0.00\",False,"
                                "0,0,0,0,0,0,0,0,0,0,0);\r\n"));
  EXPECT_THAT(LogLines(), testing::Contains(HasSubstr("feeder 7 feeds no component")));
}

}  // namespace
