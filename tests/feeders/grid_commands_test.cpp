/*
 * Tests the main form's commands that act on the feeder and component grids of a processed board.
 * The fixture builds three components in two feeders, shows them in StringGrid1, copies FeederList
 * into FeederListBackup, shows StringGrid4 and points every output at scratch files. Saving from
 * StringGrid1 (BitBtn9) or from StringGrid4 (BitBtn11) rewrites the BOM and program files from the
 * edited grid. Button4 restores the backup and relinks the components, the table buttons write
 * their grids as CSV, and a page choice hides some tabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "feeder_test_support.h"
#include "feeders/feeders.h"
#include "model/globals.h"
#include "platform/hosts.h"
#include "test_support.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A processed board: two feeders, the grids shown, the backup taken, and the
// PCB CSV list (with its feeder column) as the machine program.
class GridCommands : public FeederBoardTest {
 protected:
  void SetUp() override {
    FeederBoardTest::SetUp();
    AddComponents({{"R1", "10K", "0805"}, {"R2", "10K", "0805"}, {"C1", "100nF", "0603"}});
    GenerateFeeders();
    TForm1& form = *Form1;
    form.CheckBox1->SetChecked(true);
    form.CheckBox22->SetChecked(true);
    // Sixteen entries are needed so that index 15 exists; only that one is named "Test".
    for (int i = 0; i < 16; ++i) form.ComboBox3->Items.Add(i == 15 ? "Test" : "maker");
    form.ComboBox3->SetItemIndex(15);
    form.ComboBox4->Items.Add("Access ADO SQL");
    form.ComboBox4->Items.Add("Excel PCB CSV *.CSV");
    // Index 1 selects the CSV output, which is the program file the tests read back.
    form.ComboBox4->SetItemIndex(1);
    form.ComboBox5->SetText(ScratchFile("board.PCB"));
    form.Edit2->SetText(ScratchFile("board.CSV"));
    form.Edit4->SetText(ScratchFile("board.PIK"));
    form.Edit5->SetText(ScratchFile("bom.txt"));
    form.Edit6->SetText(ScratchFile("bom.csv"));
    ShowFeederList(form.StringGrid1);
    // The backup is taken after StringGrid1 is shown, and Button4 later restores FeederList from
    // it.
    FeederListBackup = FeederList;
    ShowFeederList(form.StringGrid4);
    NoteBoardReadWhole(Form1->ComboBox5->Text());
  }
  // Returns the column whose row-0 title equals title, or -1 when there is none; the callers
  // assume the column exists.
  static int Column(const TStringGrid* grid, const std::string& title) {
    for (int col = 0; col < grid->ColCount(); ++col)
      if (grid->Cell(col, 0) == title) return col;
    return -1;
  }
};

TEST_F(GridCommands, SaveFeedersWritesTheOutputsAgainWithTheEditedGrid) {
  TStringGrid* grid = Form1->StringGrid1;
  // Row 2 is C1's feeder, since the order "RLCDQU" sorts both resistors into feeder 1 first; its
  // number becomes 12 and its cost 0.75, while R1 keeps 1.
  grid->SetCell(0, 2, "12");
  grid->SetCell(Column(grid, "Cost"), 2, "0.75");
  Form1->BitBtn9->Click();

  const std::string bom = ReadFile(ScratchFile("bom.csv"));
  EXPECT_TRUE(Contains(bom, "\"1\",\"1\",\"100nF\",\"0603\",\"0.75\"")) << bom;
  const std::string program = ReadFile(ScratchFile("board.CSV"));
  EXPECT_TRUE(Contains(program, "12,\"C1\"")) << program;
  EXPECT_TRUE(Contains(program, "1,\"R1\"")) << program;
}

TEST_F(GridCommands, FixedFeederSaveReadsTheUpperGridAndChecksTheNewNumbers) {
  TStringGrid* grid = Form1->StringGrid4;
  // Both feeder rows of StringGrid4 now read 1, so the save logs the duplicate and still writes C1
  // with feeder 1.
  grid->SetCell(0, 2, "1");  // both feeders now numbered 1
  Form1->BitBtn11->Click();
  EXPECT_EQ(FeederList.back().FeederID, 1);
  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Multiple use of the Feeder: 1"), lines.end());
  EXPECT_TRUE(Contains(ReadFile(ScratchFile("board.CSV")), "1,\"C1\""));
}

TEST_F(GridCommands, ReloadFeederListRestoresAndRelinksTheFeeders) {
  // Row 1 of StringGrid1 is the resistors' feeder, so after saving their components carry ID 5.
  Form1->StringGrid1->SetCell(0, 1, "5");
  Form1->BitBtn9->Click();
  ASSERT_EQ(ComponentList.front().ID, 5);

  Form1->Button4->Click();
  ASSERT_EQ(FeederList.size(), 2u);
  EXPECT_EQ(FeederList.front().FeederID, 1);
  // After the reload every component must point into the restored list, not at a feeder of the
  // list it replaced, and its ID must equal that feeder's number again.
  for (const auto& component : ComponentList) {
    const T_Feeder* feeder = component.Feeder;
    bool in_list = false;
    for (const auto& f : FeederList) in_list |= &f == feeder;
    EXPECT_TRUE(in_list) << component.Designator;
    EXPECT_EQ(component.ID, feeder->FeederID) << component.Designator;
  }
  EXPECT_EQ(Form1->StringGrid4->Cell(0, 1), "1");
  EXPECT_TRUE(Contains(ReadFile(ScratchFile("board.CSV")), "1,\"R1\""));
}

TEST_F(GridCommands, TableButtonsSaveTheirGridsToTheirFiles) {
  ShowComponentList(Form1->StringGrid6);
  struct Case {
    TButton* button;
    TEdit* edit;
    std::string first_line;
  };
  const Case cases[] = {
      {Form1->Button3, Form1->Edit23, "No.Used,Comment,Pattern,Rotation,Cost,\"Designator List\"\r\n"},
      {Form1->Button20, Form1->Edit8, "Feeder,No.Used,Comment,Pattern,Rotation,Cost,\"Designator List\"\r\n"},
      {Form1->Button7, Form1->Edit33, "Designator,Comment,Pattern,\"Mid X\",\"Mid Y\",Rotation,Cost\r\n"},
      // The Fiducial List page's button saves the component list.
      {Form1->Button9, Form1->Edit33, "Designator,Comment,Pattern,\"Mid X\",\"Mid Y\",Rotation,Cost\r\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = ScratchFile("table" + std::to_string(++n) + ".csv");
    c.edit->SetText(path);
    c.button->Click();
    const std::string bytes = ReadFile(path);
    // Only the first line is compared, up to and including its '\n'; every header line ends in
    // CRLF.
    EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), c.first_line) << c.button->Name();
  }

  // The library: open a table and save it again unchanged.
  const std::string library = ScratchFile("library.csv");
  WriteFile(library, "Comment,Pattern,Cost\r\n10K,0805,0.1\r\n");
  Form1->Edit24->SetText(library);
  // Button5 loads the file named in Edit24 into StringGrid2, whose cell (1, 1) is the first data
  // row's Pattern column...
  Form1->Button5->Click();
  EXPECT_EQ(Form1->StringGrid2->Cell(1, 1), "10K");
  // Saving to a new path with Button6 must give the same bytes as the file that was loaded.
  Form1->Edit24->SetText(ScratchFile("library2.csv"));
  Form1->Button6->Click();
  EXPECT_EQ(ReadFile(ScratchFile("library2.csv")), ReadFile(library));
}

TEST_F(GridCommands, PagesAndFilterKeepTheirPromises) {
  ASSERT_GE(Form1->ComboBox1->Items.Count(), 2);
  // UserSelect acts as a user choice, so the combo box shows the item and the status bar shows the
  // board file's path.
  Form1->ComboBox1->UserSelect(1);
  EXPECT_EQ(Form1->ComboBox1->Text(), Form1->ComboBox1->Items[1]);
  EXPECT_EQ(Form1->StatusBar1->SimpleText(), ScratchFile("board.PCB"));

  // Choosing TabSheet4 hides TabSheet2 and TabSheet7 and leaves every other page visible.
  Form1->PageControl1->UserSelectPage(Form1->TabSheet4);
  for (TTabSheet* page : Form1->PageControl1->Pages)
    EXPECT_EQ(page->TabVisible(), page != Form1->TabSheet2 && page != Form1->TabSheet7) << page->Caption();
}

}  // namespace
