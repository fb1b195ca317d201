// Rows that write several files, run through the dispatcher with one of
// their later files blocked (a folder or a pipe under its name): the line
// names the blocked file, in the writer's own words where it has them, and
// the files the row really wrote before it. It used to end "nothing was
// written" after a Yamaha feeder file or the SSA row's bills of materials,
// and the Panasonic, APS and GCPlace side files named no path at all. The
// files the row opened and left empty are named as emptied: an earlier
// program of the same name is gone. Through "Update Feeders + Costs" the
// bills of materials the button wrote before the row are named too, and so
// are they through PROCESS, after the reader's pad list and the component
// dump that replaced the reader's trace (both once left out).
#include <sys/stat.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "machines/machine_test_support.h"
#include "model/globals.h"
#include "outputs/outputs.h"

namespace {

enum class Block { Folder, Pipe };
// The dispatcher's row alone, the Library page's "Update Feeders + Costs",
// which writes the bills of materials before the row, or PROCESS on a
// board (the bills, twice, before the row).
enum class Via { Row, UpdateFeedersAndCosts, Process };

struct BlockedCase {
  const char* name;
  int maker, model;
  const char* blocked;                  // in the scratch folder
  Block block;
  const char* words;                    // before the path
  const char* after_path;               // between the path and the reason
  std::vector<const char*> written;  // in the order the run opened them
  std::vector<const char*> emptied;  // there from an earlier run, opened before the blocked file, never filled
  Via via = Via::Row;
  // PROCESS's board, copied to the scratch folder as "board" with its
  // extension.
  const char* board = "process/process_demo.PCB";
};

const BlockedCase kCases[] = {
    {"APS Novastar script", 0, 0, "board.SQL", Block::Pipe, "cannot open SQL file ", "", {"program.POS"}, {}},
    {"GenCAD panel file", 4, 0, "setup.SET", Block::Folder, "cannot open file ", "", {"program.POS"}, {}},
    {"Juki KE2070 header dump", 5, 14, "board.PIG", Block::Pipe, "cannot open file ", "",
     {"program.POS", "board.TST"}, {}},
    {"MannCorp FDR file", 6, 0, "program.FDR", Block::Folder, "cannot open FDR file ", "",
     {"program.POS", "setup.SET", "program.TRY"}, {}},
    {"MyData component file", 8, 0, "setup.SET", Block::Pipe, "cannot open file ", "", {"program.POS"}, {}},
    {"Panasonic MMCG3 manifest", 10, 6, "board.MNG", Block::Folder, "cannot open MNG file ", "", {"board.BRD"},
     {"program.POS"}},
    {"Panasonic MV2F board file", 10, 9, "board.BRD", Block::Pipe, "cannot open BRD file ", "", {}, {"program.POS"}},
    {"Panasonic MSH2 board file after the bills", 10, 5, "board.BRD", Block::Folder, "cannot open BRD file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {"program.POS"}, Via::UpdateFeedersAndCosts},
    {"Panasonic MMCG3 board file after the bills", 10, 6, "board.BRD", Block::Pipe, "cannot open BRD file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {"program.POS"}, Via::UpdateFeedersAndCosts},
    {"Panasonic MV2F board file after the bills", 10, 9, "board.BRD", Block::Folder, "cannot open BRD file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {"program.POS"}, Via::UpdateFeedersAndCosts},
    {"Panasonic MV2V board file after the bills", 10, 10, "board.BRD", Block::Pipe, "cannot open BRD file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {"program.POS"}, Via::UpdateFeedersAndCosts},
    {"Panasonic MV2V board file in PROCESS", 10, 10, "board.BRD", Block::Folder, "cannot open BRD file ", "",
     {"board.PAD", "board.TST", "lists/list.BOM", "lists/list.CSV"}, {"program.POS"}, Via::Process},
    {"Panasonic MV2V board file in PROCESS after a GenCAD board's traces", 10, 10, "board.BRD", Block::Folder,
     "cannot open BRD file ", "", {"board.TDT", "board.TST", "lists/list.BOM", "lists/list.CSV"}, {"program.POS"},
     Via::Process, "gencad/end_without_line_end.cad"},
    {"Panasonic MV2V board file in PROCESS after an Eagle package listing", 10, 10, "board.BRD", Block::Folder,
     "cannot open BRD file ", "", {"board.PIG", "board.TST", "lists/list.BOM", "lists/list.CSV"}, {"program.POS"},
     Via::Process, "eagle/binary/Adafruit_BMP085.brd"},
    {"Samsung SSA program after the button's bills", 12, 2, "program.POS", Block::Folder, "cannot open file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {}, Via::UpdateFeedersAndCosts},
    {"Panasonic MSH2 set-up file", 10, 5, "setup.SET", Block::Pipe, "cannot open MSH2 SET file ", "",
     {"program.POS", "board.BRD", "board.MNG"}, {}},
    {"Panasonic MV2C parts file", 10, 8, "board.PRT", Block::Folder, "cannot open file ", "",
     {"program.POS", "setup.SET"}, {}},
    {"Samsung SSA CSV bill", 12, 2, "lists/list.CSV", Block::Pipe, "cannot open file: ", " is it open in Excel?",
     {"lists/list.BOM"}, {}},
    {"Samsung SSA after the bills", 12, 2, "program.POS", Block::Folder, "cannot open file ", "",
     {"lists/list.BOM", "lists/list.CSV"}, {}},
    {"Tescon 501 part list", 15, 15, "T_P01S.DAT", Block::Pipe, "cannot open file ", "", {"T_P01A.DAT"}, {}},
    {"TWS Quadra QFZ file", 15, 16, "program.QFZ", Block::Folder, "cannot open file ", "",
     {"program.POS", "setup.SET"}, {}},
    {"Yamaha YM6021 board file", 17, 0, "program.POS", Block::Pipe, "cannot open file ", "", {"setup.SET"}, {}},
    {"Yamaha YM60 board file", 17, 1, "program.POS", Block::Folder, "cannot open file ", "", {"setup.SET"}, {}},
    {"Yamaha YM84 feeder file", 17, 2, "setup.SET", Block::Folder, "cannot open file ", "", {"program.POS"}, {}},
    {"PIK list after a program", 15, 1, "lists/list.PIK", Block::Pipe, "cannot open file ", "", {"program.POS"}, {}},
    {"PIK list after four files", 10, 9, "lists/list.PIK", Block::Folder, "cannot open file ", "",
     {"program.POS", "board.BRD", "board.MNG", "setup.SET"}, {}},
};

void PrintTo(const BlockedCase& c, std::ostream* os) { *os << c.name; }

class BlockedLaterFileTest : public MachineWriterTest, public testing::WithParamInterface<BlockedCase> {
 protected:
  void SetUp() override {
    MachineWriterTest::SetUp();
    PrepareDispatcherRuns();
    AddReferenceBoard();
    NoteBoardReadWhole(Form1->ComboBox5->Text());  // "Update Feeders + Costs" writes only a board read whole
  }
};

TEST_P(BlockedLaterFileTest, NamesTheBlockedFileAndTheFilesWritten) {
  const BlockedCase& c = GetParam();
  const std::string blocked = ScratchFile(c.blocked);
  if (c.block == Block::Folder) ASSERT_TRUE(std::filesystem::create_directory(blocked));
  else ASSERT_EQ(mkfifo(blocked.c_str(), 0666), 0);
  for (const char* name : c.emptied) WriteFile(ScratchFile(name), "the program of an earlier run\r\n");
  ChooseMachineRow(c.maker, c.model);
  switch (c.via) {
    case Via::Row: WriteMachineProgram(Form1->StringGrid1); break;
    case Via::UpdateFeedersAndCosts: Form1->Button8Click(); break;
    case Via::Process: {
      const std::string board = ScratchFile("board" + std::filesystem::path(c.board).extension().string());
      std::filesystem::copy_file(TestDataPath(c.board), board, std::filesystem::copy_options::overwrite_existing);
      Form1->ComboBox5->SetText(board);
      Form1->CheckBox5->SetChecked(false);  // the outputs keep the test's names
      Form1->BitBtn1->Click();
      break;
    }
  }

  std::string written, emptied;
  for (const char* name : c.written) {
    written += (written.empty() ? "" : ", ") + ScratchFile(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(ScratchFile(name))) << name << " is named as written";
  }
  for (const char* name : c.emptied) {
    emptied += (emptied.empty() ? "" : ", ") + ScratchFile(name);
    EXPECT_EQ(Output(name), "") << name << " is named as emptied";
  }
  const std::string reason = c.block == Block::Folder ? "it is a folder" : "not a plain file";
  const std::vector<std::string> log = LogLines();
  EXPECT_THAT(log, testing::Contains(c.words + blocked + c.after_path + " (" + reason + ")" +
                                     (written.empty() ? "" : "; written: " + written) +
                                     (emptied.empty() ? "" : "; emptied: " + emptied)));
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& line) { return line.find(blocked) != std::string::npos; }),
            1);
  EXPECT_THAT(log, testing::Not(testing::Contains(testing::HasSubstr("nothing was written"))));
}

INSTANTIATE_TEST_SUITE_P(Rows, BlockedLaterFileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlockedCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
