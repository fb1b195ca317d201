// The MCS2, QP132 and XP142 programs and the GenCAD export on boards no
// real design gives: 300-character texts, NaN and 1e12 mm positions and
// turns, a feeder without components, a panel of a million boards.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "machines/fuji/fuji_mcs2.h"
#include "machines/fuji/fuji_qp_xp.h"
#include "machines/gencad/gencad_writer.h"
#include "machines/machine_test_support.h"

namespace {

using Writer = void (*)(TStringGrid*);

const std::pair<const char*, Writer> kWriters[] = {
    {"MCS2", WriteFujiMCS2},
    {"QP132", WriteFujiQP132},
    {"XP142", WriteFujiXP142},
    {"GenCAD", WriteGenCADPnP},
};

class FujiGenCADExtremeTest : public MachineWriterTest {};

TEST_F(FujiGenCADExtremeTest, EmptyAndExtremeBoards) {
  for (const bool extreme : {false, true}) {
    if (extreme) AddExtremeBoard();
    for (const auto& [name, write] : kWriters) {
      SCOPED_TRACE(std::string(name) + (extreme ? " extreme" : " empty"));
      Form1->Memo1->Lines.Clear();
      write(nullptr);
      ASSERT_TRUE(Exists("program.POS"));
      const std::string file = Output("program.POS");
      EXPECT_EQ(file.find("nan"), std::string::npos);
      // The PGO rows go to the log with their tabs; the GenCAD log gives each
      // component and device on one line of its own.
      std::vector<std::string> unexpected = UnexpectedLogLines(file);
      std::erase_if(unexpected, [&](const std::string& line) {
        return file.find("\n" + line + "\r\n") != std::string::npos || line.rfind("COMPONENT ", 0) == 0 ||
               line.rfind("DEVICE ", 0) == 0 || line == ",this is not a full PCB file..." ||
               line == "Not quite working!!!...";
      });
      EXPECT_TRUE(unexpected.empty()) << testing::PrintToString(unexpected);
      const auto log = LogLines();
      EXPECT_LE(std::count_if(log.begin(), log.end(),
                              [](const std::string& line) { return line.find("feeds no component") != line.npos; }),
                1);
    }
  }
}

}  // namespace
