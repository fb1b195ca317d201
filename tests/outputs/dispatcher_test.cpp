/*
 * Tests the machine table and WriteMachineProgram. WriteMachineProgram finds the table row for the
 * maker and model chosen in ComboBox3 and ComboBox4, runs the row's first and second writers, and
 * then writes the PIK list. The fixture loads the maker names and points every output field at
 * scratch files, and Choose refills the model list the way the form's lists do. Two maps record
 * the writers built so far: single-model writers by pair, and shared writers with the model text
 * they are passed. The tests check each row against these maps, run every row on a demo board, and
 * cover a PIK path that clashes with the program and a program path that cannot be opened.
 */
#include "outputs/dispatcher.h"

#include <filesystem>
#include <map>
#include <set>

#include "machines/essemtec/essemtec_writer.h"
#include "machines/juki/juki_writers.h"
#include "machines/panasonic/panasonic_writers.h"
#include "machines/quad/quad_writer.h"
#include "machines/samsung/samsung_writers.h"
#include "machines/tws/tws_writer.h"
#include "machines/yamaha/yamaha_writers.h"
#include "machines/zevatech/zevatech_570_writer.h"
#include "machines/zevatech/zevatech_writers.h"
#include "output_test_support.h"
#include "outputs/list_outputs.h"
#include "outputs/outputs.h"

namespace {

class DispatcherTest : public OutputTest {
 protected:
  // Edit2 receives the machine program and Edit4 the PIK list, as the later tests read them. Edit5
  // and Edit6 receive the bills.
  void SetUp() override {
    OutputTest::SetUp();
    for (const char* maker : MakerNames()) Form1->ComboBox3->Items.Add(maker);
    // Side files (the Panasonic board files among them) go beside the input.
    Form1->ComboBox5->SetText(ScratchFile("demo.PCB"));
    Form1->Edit2->SetText(ScratchFile("program.out"));
    Form1->Edit3->SetText(ScratchFile("second.out"));
    Form1->Edit4->SetText(ScratchFile("list.PIK"));
    Form1->Edit5->SetText(ScratchFile("list.BOM"));
    Form1->Edit6->SetText(ScratchFile("list.CSV"));
  }
  // Selects the pair as the two lists would: models filled for the maker.
  void Choose(int maker, int model) {
    Form1->ComboBox3->SetItemIndex(maker);
    Form1->ComboBox4->Items.Clear();
    for (const auto& row : MachineTable())
      if (row.maker == maker) Form1->ComboBox4->Items.Add(row.model_item);
    Form1->ComboBox4->SetItemIndex(model);
  }
  void RemoveOutputs() {
    // Emptying the folder before each row makes Exists report only what that row's run wrote.
    for (const auto& entry : std::filesystem::directory_iterator(Scratch())) std::filesystem::remove(entry.path());
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(ScratchFile(name)); }
};

// The writers built so far, by (maker, model); every other program row
// names a writer still to be built.
const std::map<std::pair<int, int>, MachineWriter> kBuiltWriters = {
    {{2, 1}, WriteEssemtecPIK},     {{9, 0}, WriteNeoDenTM220CSV},   {{9, 1}, WriteNeoDenTM220CSV},
    {{9, 2}, WriteNeoDenTM220CSV},  {{9, 3}, WriteNeoDen4CSV},       {{15, 1}, WritePCBCSV},
    {{15, 6}, WriteVaskineCSV},     {{15, 12}, WriteQuadAutoProgram}, {{15, 14}, WriteTellmarshCSV},
    {{15, 19}, WriteVisualPlaceCSV}, {{15, 20}, WriteNeoDenTM220CSV}, {{15, 22}, WriteTestDump},
    {{15, 23}, WritePCBXLS},        {{10, 0}, WritePanasonicBM123},  {{10, 1}, WritePanasonicBM133},
    {{10, 2}, WritePanasonicBM221}, {{10, 3}, WritePanasonicBM231},  {{10, 5}, WritePanasonicMSH2},
    {{10, 6}, WritePanasonicMMCG3}, {{10, 7}, WritePanasonicMSR},    {{10, 8}, WritePanasonicMV2C},
    {{10, 9}, WritePanasonicMV2F},  {{10, 10}, WritePanasonicMV2V},
    {{17, 2}, WriteYamahaYM84UFOS}, {{17, 3}, WriteYamahaVIOS122},   {{17, 4}, WriteYamahaVIOS123},
    {{17, 5}, WriteYamahaVGOS},
    {{2, 0}, WriteEssemtecBRD},     {{12, 3}, WriteSamsungSM321},    {{12, 4}, WriteSamsungSM421XML},
    {{12, 5}, WriteSamsungSM471},   {{12, 6}, WriteSamsungSM471},    {{12, 7}, WriteSamsungSM471},
    {{15, 16}, WriteTWSQuadra},
    {{12, 0}, WriteSamsungCP40},    {{12, 1}, WriteSamsungCP45},     {{15, 13}, WriteQuadIVc},
    {{5, 1}, WriteJukiKJ02}, {{5, 17}, WriteJukiJX100}, {{5, 18}, WriteJukiFX1},
    {{5, 5}, WriteJukiKE740}, {{5, 16}, WriteJukiKP620}, {{18, 0}, WriteZevatech570},
    {{18, 1}, WriteZevatechPM560}, {{18, 2}, WriteZevatech470}, {{18, 3}, WriteZevatechHLC},
    {{18, 4}, WriteZevatechASM800}, {{18, 5}, WriteZevatechASM810},
};

// The built writers that serve several models, with the model each row
// passes.
const std::map<std::pair<int, int>, std::pair<ModelNumberWriter, std::string>> kBuiltModelWriters = {
    {{5, 8}, {WriteJukiKE2000, "2010"}},  {{5, 9}, {WriteJukiKE2000, "2020"}},  {{5, 10}, {WriteJukiKE2000, "2030"}},
    {{5, 11}, {WriteJukiKE2040, "2040"}}, {{5, 12}, {WriteJukiKE2000, "2050"}}, {{5, 13}, {WriteJukiKE2000, "2060"}},
    {{5, 14}, {WriteJukiKE2070, "2070"}}, {{5, 15}, {WriteJukiKE2070, "2080"}},
    {{5, 2}, {WriteJukiKE710, "710"}},    {{5, 3}, {WriteJukiKE710, "720"}},    {{5, 4}, {WriteJukiKE730, "730"}},
    {{5, 6}, {WriteJukiKE750, "750"}},    {{5, 7}, {WriteJukiKE750, "760"}},
};

// A row counts as built if either map holds its pair.
bool IsBuilt(const MachineTableRow& row) {
  return kBuiltWriters.count({row.maker, row.model}) > 0 || kBuiltModelWriters.count({row.maker, row.model}) > 0;
}

TEST_F(DispatcherTest, TableHoldsEveryCatalogueItemOnce) {
  const auto table = MachineTable();
  // These counts pin the catalogue: a row or maker that is added or dropped fails here first.
  ASSERT_EQ(table.size(), 110u);
  ASSERT_EQ(MakerNames().size(), 19u);
  std::map<int, int> models_per_maker;
  std::set<std::pair<int, int>> pairs;
  for (const auto& row : table) {
    // insert returns false in second for a pair already seen, which flags a duplicate row.
    EXPECT_TRUE(pairs.insert({row.maker, row.model}).second) << row.model_item;
    // Model positions of a maker run 0, 1, 2 ... in table order.
    EXPECT_EQ(row.model, models_per_maker[row.maker]++) << row.model_item;
    // Looking up each pair must land on this very row.
    EXPECT_EQ(FindMachineRow(row.maker, row.model), &row);
  }
  EXPECT_EQ(models_per_maker.size(), 19u);
  EXPECT_EQ(models_per_maker[5], 20);
  EXPECT_EQ(models_per_maker[15], 24);
  // Indices of -1 (no choice) find nothing, and maker 10 has no model at position 13.
  EXPECT_EQ(FindMachineRow(-1, -1), nullptr);
  EXPECT_EQ(FindMachineRow(10, 13), nullptr);
}

TEST_F(DispatcherTest, RowsReachTheirWriters) {
  for (const auto& row : MachineTable()) {
    SCOPED_TRACE(row.model_item);
    const auto built = kBuiltWriters.find({row.maker, row.model});
    const auto built_for_model = kBuiltModelWriters.find({row.maker, row.model});
    if (built != kBuiltWriters.end()) {
      // A single-model writer sits in run with no second writer. A shared writer sits in
      // run_with_model with its model text; for example, (5, 12) passes "2050" to WriteJukiKE2000.
      EXPECT_EQ(row.first.run, built->second);
      EXPECT_FALSE(row.second.Present());
    } else if (built_for_model != kBuiltModelWriters.end()) {
      EXPECT_EQ(row.first.run_with_model, built_for_model->second.first);
      EXPECT_EQ(row.first.model_number, built_for_model->second.second);
      EXPECT_FALSE(row.second.Present());
    } else if (row.output == RowOutput::Program) {
      EXPECT_TRUE(row.first.Present());
    }
  }
  const MachineTableRow* ke2050 = FindMachineRow(5, 12);
  EXPECT_STREQ(ke2050->first.name, "WriteJukiKE2000");
  EXPECT_STREQ(ke2050->first.model_number, "2050");
  EXPECT_STREQ(FindMachineRow(5, 6)->first.model_number, "750");
  const MachineTableRow* ssa = FindMachineRow(12, 2);
  // The SSA row's first writer is WriteBOMFiles, and WriteSamsungSSA runs second.
  EXPECT_EQ(ssa->first.run, WriteBOMFiles);
  EXPECT_STREQ(ssa->second.name, "WriteSamsungSSA");
  EXPECT_EQ(ssa->second.run, WriteSamsungSSA);
  EXPECT_STREQ(FindMachineRow(17, 0)->first.name, "WriteYamahaYM6021FDR");
  EXPECT_STREQ(FindMachineRow(17, 1)->second.name, "WriteYamahaYM60UFOS");
  // Row (10, 11) outputs nothing, and row (15, 7) outputs only the PIK list.
  EXPECT_EQ(FindMachineRow(10, 11)->output, RowOutput::Nothing);
  EXPECT_EQ(FindMachineRow(15, 7)->output, RowOutput::PikOnly);
}

// Every row ends with the PIK list, except the model without a writer, and
// every writer a row names is there to run.
TEST_F(DispatcherTest, EveryRowEndsWithThePikList) {
  AddDemoBoard();
  for (const auto& row : MachineTable()) {
    SCOPED_TRACE(row.model_item);
    // Each row starts with an empty folder and an empty log.
    RemoveOutputs();
    Form1->Memo1->Lines.Clear();
    Choose(row.maker, row.model);
    WriteMachineProgram(Form1->StringGrid1);
    EXPECT_TRUE(!row.first.Present() || row.first.Built());
    EXPECT_TRUE(!row.second.Present() || row.second.Built());
    EXPECT_EQ(Exists("list.PIK"), row.output != RowOutput::Nothing);
    if (IsBuilt(row)) {
      // Rows whose writer does not write Edit2's file are expected to leave program.TST in the
      // scratch folder instead.
      EXPECT_TRUE(Exists(row.writes_edit2 ? "program.out" : "program.TST"));
    }
    if (row.output == RowOutput::Nothing || row.output == RowOutput::PikOnly) {
      EXPECT_FALSE(Exists("program.out"));
    }
  }
}

// Without a maker and model the PIK list, which needs no machine, is still
// written.
TEST_F(DispatcherTest, NoWriterWritesNothingAndNoChoiceOnlyThePikList) {
  // The Panasonic RH6 row has no writer, so the only log line is that one and no PIK list follows.
  Choose(10, 11);
  WriteMachineProgram(Form1->StringGrid1);
  EXPECT_EQ(LogLines(),
            std::vector<std::string>{"no machine program written: there is no writer for Panasonic RH6 *.POS"});
  Form1->Memo1->Lines.Clear();
  // Index -1 clears both choices, and then only the PIK list is generated.
  Form1->ComboBox3->SetItemIndex(-1);
  Form1->ComboBox4->SetItemIndex(-1);
  WriteMachineProgram(Form1->StringGrid1);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"no machine program written: no maker and model chosen",
                                                  "generating PIK file..."}));
  EXPECT_TRUE(Exists("list.PIK"));
}

TEST_F(DispatcherTest, SamsungSsaRewritesTheBillsFirst) {
  AddDemoBoard();
  Choose(12, 2);
  WriteMachineProgram(Form1->StringGrid1);
  // The bills appear at Edit5 and Edit6 because this row's first writer is WriteBOMFiles.
  EXPECT_TRUE(Exists("list.BOM"));
  EXPECT_TRUE(Exists("list.CSV"));
  EXPECT_TRUE(Exists("list.PIK"));
}

// The Essemtec list used to go to Edit4 and be replaced at once by the
// Protel list that follows every program.
TEST_F(DispatcherTest, EssemtecListSurvivesTheProtelList) {
  AddDemoBoard();
  Choose(2, 1);
  WriteMachineProgram(Form1->StringGrid1);
  // rfind with position 0 returns 0 only when the file starts with the prefix.
  EXPECT_EQ(ReadFile(ScratchFile("program.out")).rfind("Essemtec PIK for", 0), 0u);
  EXPECT_EQ(ReadFile(ScratchFile("list.PIK")).rfind("Protel PIK for", 0), 0u);

  Form1->Memo1->Lines.Clear();
  // When the PIK path is the program's own file, the PIK list is skipped and logged, and the
  // Essemtec program stays intact.
  Form1->Edit4->SetText(ScratchFile("program.out"));
  WriteMachineProgram(Form1->StringGrid1);
  EXPECT_EQ(ReadFile(ScratchFile("program.out")).rfind("Essemtec PIK for", 0), 0u);
  EXPECT_EQ(LogLines().back(), "PIK list not written: " + ScratchFile("program.out") + " is the machine program's file");
}

TEST_F(DispatcherTest, PikFollowsAWriterThatCannotOpenItsFile) {
  AddDemoBoard();
  Choose(15, 12);
  // A folder as the program path makes the (15, 12) writer fail to open its file. The PIK list is
  // still written afterwards.
  Form1->Edit2->SetText(Scratch().string());
  WriteMachineProgram(Form1->StringGrid1);
  EXPECT_EQ(LogLines().front(), "cannot open file " + Scratch().string() + " (it is a folder); nothing was written");
  EXPECT_TRUE(Exists("list.PIK"));
}

}  // namespace
