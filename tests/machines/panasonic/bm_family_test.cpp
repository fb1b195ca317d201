#include <gmock/gmock.h>

#include "machines/machine_test_support.h"
#include "machines/panasonic/panasonic_writers.h"

namespace {

using testing::HasSubstr;
using testing::Not;

using Writer = void (*)(TStringGrid*);

class PanasonicBmTest : public MachineWriterTest {};

TEST_F(PanasonicBmTest, ReferenceBoardFiles) {
  AddReferenceBoard();
  const std::pair<const char*, Writer> members[] = {
      {"bm123", WritePanasonicBM123},
      {"bm133", WritePanasonicBM133},
      {"bm221", WritePanasonicBM221},
      {"bm231", WritePanasonicBM231},
  };
  for (const auto& [name, write] : members) {
    SCOPED_TRACE(name);
    Form1->Memo1->Lines.Clear();
    write(nullptr);
    EXPECT_EQ(Output("program.POS"), MachineGolden(std::string("panasonic/reference/") + name + ".POS"));
    // Progress, three placements, four set-up lines and four IPC numbers.
    EXPECT_EQ(LogLines().size(), 12u);
  }
}

// Without boards the mark line is N1 and the placements start at N2; the
// designator honours CheckBox18 and keeps its blanks; the IPC blocks of the
// BM123 count 1, 2, 3 whatever the feeder numbers.
TEST_F(PanasonicBmTest, NoBoardsExtendedDesignatorsAndFeederNumbers) {
  AddParts({
      {"R 1", "10 k", "0805", 0, 0, -0.5f, 7},
      {"C1", "1u", "0603", 0, 0, 45.9f, 9},
  });
  Form1->Edit18->SetText("");
  Form1->CheckBox18->SetChecked(true);
  WritePanasonicBM123(nullptr);
  const std::string pos = Output("program.POS");
  EXPECT_THAT(pos, HasSubstr("BLOCK=00004\r\n"));
  EXPECT_THAT(pos, HasSubstr("%REPEAT\r\n%MARK\r\nN1MN0MK1BN0M1(     0,     0,        )M2(     0,     0,        )/0"));
  EXPECT_THAT(pos, HasSubstr("N2X0Y0V000Z7MH1C(R1_10k_0)"));
  EXPECT_THAT(pos, HasSubstr("N3X0Y0V4500Z9MH1C(C1_1u_06)"));
  EXPECT_THAT(pos, HasSubstr("Z7PC(10 k            )PN(10k"));
  EXPECT_THAT(pos, HasSubstr("%IPCDATA\r\nZ1\r\n&IPC\r\nIM0AL0\r\n%IPCDATA\r\nZ2\r\n"));
  Form1->CheckBox18->SetChecked(false);
  WritePanasonicBM231(nullptr);
  EXPECT_THAT(Output("program.POS"), HasSubstr("C(R 1     )"));
  EXPECT_THAT(Output("program.POS"), HasSubstr("%IPCDATA\r\nZ7\r\n"));
  EXPECT_THAT(Output("program.POS"), Not(HasSubstr("SR0OX")));
}

}  // namespace
