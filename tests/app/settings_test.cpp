// Start-up restore, QUIT and the recently-used list, against settings files
// in a scratch folder.
#include "app/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/form1.h"
#include "model/globals.h"
#include "platform/hosts.h"
#include "platform/settings_store.h"
#include "test_support.h"

namespace {

// Each test gets its own scratch settings folder in SetUp and has it cleared in TearDown, so ini
// files never carry over from one test to the next.
class SettingsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // Points every settings read and write at this test's scratch folder.
    SetSettingsFolder(Scratch().string());
  }
  void TearDown() override {
    SetSettingsFolder({});
    BoardTest::TearDown();
  }
  // Each key is one file named after it: key "MRU" maps to <folder>/MRU.ini.
  std::string IniPath(const std::string& key) { return SettingsFolder() + "/" + key + ".ini"; }
  // Each case of a table starts from a settings folder of its own.
  void UseFreshFolder(const std::string& name) {
    SetSettingsFolder(ScratchFile(name));
    // Needed because WriteIni writes straight into the folder and does not create it.
    std::filesystem::create_directories(SettingsFolder());
  }
  // Writes the [key] section header the store reads, then the raw lines, which supply their own
  // newlines.
  void WriteIni(const std::string& key, const std::string& lines) { WriteFile(IniPath(key), "[" + key + "]\n" + lines); }
  // Starts the program afresh, as a new run would.
  void Restart() {
    // ResetForm1 discards the current form, and StartUp then reads the settings files as a program
    // start would.
    ResetForm1();
    Form1->StartUp();
  }
  // Returns a copy of ComboBox5's items, which hold the recently-used list.
  std::vector<std::string> RecentFiles() const { return Form1->ComboBox5->Items.Items(); }
};

// Every value before "CheckBoxes", as a settings file of an older run.
const char kValuesBeforeMask[] =
    "ProtelFile=/boards/demo.PCB\n"
    "Edit2File=/out/demo.BRD\n"
    "Edit3File=/out/demo.FDR\n"
    "PIKOutputFile=/out/demo.PIK\n"
    "BOMOutputFile=/out/demo.BOM\n"
    "CSVOutputFile=/out/demo.CSV\n"
    "FixedFeedersFile=/grids/fixed.CSV\n"
    "Edit8File=/grids/alter.CSV\n"
    "ComboBox1=2\n"
    "ComboBox3=-1\n"
    "ComboBox4=-1\n"
    "FilterIndex=7\n";

// Follows the error line in the log whenever restoring fails, so tests compare the whole log
// against the error plus these six lines.
const std::vector<std::string> kHelpLines = {
    "You may proceed at this time or hand delete the Registry key",
    "HKEY_CURRENT_USER\\Software\\Quorvantel on Windows 7",
    "or HKEY_LOCAL_USERSoftwareQuorvantel on Windows XP",
    "after exiting Quorvantel.",
    "Quorvantel writes the Windows Registry on Exit to save all screen and file settings",
    ",this can cause these minor Registry errors when moving between versions of Quorvantel",
};

// With no settings files, the start keeps the designer values and hides only TabSheet2 and
// TabSheet7. It writes an empty MRU file but no Settings file, which is written only on quit.
TEST_F(SettingsTest, FirstStartKeepsDesignerValuesAndCreatesEmptyRecentList) {
  Form1->StartUp();
  EXPECT_EQ(Form1->PageControl1->ActivePage(), Form1->Files);
  for (TTabSheet* page : Form1->PageControl1->Pages)
    EXPECT_EQ(page->TabVisible(), page != Form1->TabSheet2 && page != Form1->TabSheet7) << page->Caption();
  EXPECT_EQ(Form1->ComboBox5->Text(), "CAD PCB Input file");
  EXPECT_EQ(Form1->Edit2->Text(), "SMT Output file");
  EXPECT_EQ(Form1->Edit6->Text(), "Excel CSV file");
  EXPECT_EQ(Form1->Edit7->Text(), "C:\\My Documents");
  EXPECT_EQ(Form1->MaskEdit5->Text(), "RLCDQU");
  EXPECT_EQ(Form1->Edit29->Text(), "30.00");
  EXPECT_TRUE(Form1->CheckBox5->Checked());
  EXPECT_TRUE(Form1->CheckBox6->Checked());
  EXPECT_FALSE(Form1->CheckBox28->Checked());
  EXPECT_EQ(Form1->Width, 719);
  EXPECT_EQ(Form1->Left, 526);
  EXPECT_TRUE(Form1->Memo1->Lines.Empty());
  EXPECT_TRUE(RecentFiles().empty());
  EXPECT_TRUE(std::filesystem::exists(IniPath("MRU")));
  EXPECT_FALSE(std::filesystem::exists(IniPath("Settings")));
  EXPECT_TRUE(Form1->DoubleBuffered);
}

// Round trip: every stored field is set, BitBtn2 quits, and a restart on the same folder must
// bring each value back.
TEST_F(SettingsTest, QuitThenRestartRestoresEveryValue) {
  Form1->StartUp();
  TForm1& f = *Form1;
  f.ComboBox5->Items.Add("/boards/older.PCB");
  f.ComboBox5->Items.Add("C:\\Jobs\\first, second.PCB");  // a comma must survive the INI file
  f.ComboBox5->SetText("/boards/demo.PCB");
  const std::vector<std::pair<TEdit*, std::string>> texts = {
      {f.Edit2, "/out/demo.BRD"},   {f.Edit3, "/out/demo.FDR"},     {f.Edit4, "/out/demo.PIK"},
      {f.Edit5, "/out/demo.BOM"},   {f.Edit6, "/out/demo Ω.CSV"},   {f.Edit7, "/grids/fixed.CSV"},
      {f.Edit8, "/grids/alter.CSV"}, {f.MaskEdit1, "12"},           {f.MaskEdit2, "0.25"},
      {f.MaskEdit5, "QURLCD"},       {f.Edit23, "/grids/feed.CSV"}, {f.Edit24, "/grids/lib.CSV"},
      {f.Edit15, "1.50"},            {f.Edit16, "2.50"},            {f.Edit17, "3.00"},
      {f.Edit19, "4.00"},            {f.Edit18, "2"},               {f.Edit20, "3"},
      {f.Edit25, "5.00"},            {f.Edit26, "6.00"},            {f.Edit29, "7.00"},
      {f.Edit32, "8.00"},            {f.Edit30, "100.00"},          {f.Edit37, "80.00"},
  };
  std::vector<std::pair<std::string, std::string>> stored;
  // Control names are kept rather than pointers, because the form is replaced on Restart and the
  // new controls are found by name.
  for (const auto& [field, text] : texts) {
    field->SetText(text);
    stored.emplace_back(field->Name(), text);
  }
  f.ComboBox1->SetItemIndex(3);
  FilterIndex = 5;
  FilterIndex3 = 2;
  f.CheckBox1->SetChecked(true);
  f.CheckBox5->SetChecked(false);
  f.CheckBox15->SetVisible(false);
  f.CheckBox28->SetChecked(true);
  f.Edit3->SetVisible(false);
  f.Label3->SetVisible(false);
  f.Browse3->SetVisible(false);
  f.Label2->SetCaption("Fuji *.PGO");
  f.Label3->SetCaption("Fuji *.FDR");
  f.Left = 20;
  f.Top = 30;
  f.Width = 900;
  f.Height = 700;
  // Packs the check boxes' states into the 32 bits stored under CheckBoxes.
  const int32_t mask = CheckBoxMask(f);

  f.BitBtn2Click();
  EXPECT_TRUE(f.Terminated);

  // FilterIndex is a global and outlives ResetForm1, so zeroing it here proves the later 5 was
  // read from the file.
  FilterIndex = 0;
  Restart();
  TForm1& g = *Form1;
  for (const auto& [name, text] : stored) EXPECT_EQ(static_cast<TEdit*>(g.FindControl(name))->Text(), text) << name;
  EXPECT_EQ(g.ComboBox5->Text(), "/boards/demo.PCB");
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/boards/older.PCB", "C:\\Jobs\\first, second.PCB"}));
  EXPECT_EQ(g.ComboBox1->ItemIndex(), 3);
  EXPECT_EQ(g.ComboBox1->Text(), "Surface Mount - Bottom Layer");
  // The input-type display runs last: it names the input in the status bar
  // and shows "Read Schematic subsheets" (bit 6) only for schematics.
  EXPECT_EQ(g.StatusBar1->SimpleText(), "/boards/demo.PCB");
  EXPECT_EQ(FilterIndex, 5);
  // Bit 6 is forced on for both sides, so only the other 31 bits must match.
  EXPECT_EQ(CheckBoxMask(g) | (1 << 6), mask | (1 << 6));
  EXPECT_FALSE(g.CheckBox4->Visible());
  EXPECT_FALSE(g.CheckBox15->Visible());
  EXPECT_FALSE(g.Edit3->Visible());
  EXPECT_FALSE(g.Label3->Visible());
  EXPECT_FALSE(g.Browse3->Visible());
  EXPECT_EQ(g.Label2->Caption(), "Fuji *.PGO");
  EXPECT_EQ(g.Label3->Caption(), "Fuji *.FDR");
  EXPECT_EQ((std::vector<int>{g.Left, g.Top, g.Width, g.Height}), (std::vector<int>{20, 30, 900, 700}));
  EXPECT_TRUE(g.Memo1->Lines.Empty());

  // Values that the start does not read are still written.
  SettingsStore store;
  // ASSERT stops here if the Settings key cannot be opened, since every read below depends on it.
  ASSERT_TRUE(store.OpenKey(kSettingsKey, false));
  EXPECT_EQ(store.ReadInteger("FilterIndex3"), 2);
  // InitialDir is the input's folder with its trailing slash: /boards/demo.PCB gives /boards/.
  EXPECT_EQ(store.ReadString("InitialDir"), "/boards/");
  EXPECT_EQ(store.ReadInteger("ComboBox2"), -1);
  EXPECT_EQ(store.ReadString("Cost/Component"), "0.25");
  // Under its own name: a "/" is no group separator in the file.
  EXPECT_NE(ReadFile(IniPath(kSettingsKey)).find("\nCost/Component=0.25\n"), std::string::npos);
}

// An older file lacks CheckBoxes. Values read before it are restored, and restoring stops there.
// The log gets the error plus the help lines, and the rest of the start, including the recent
// list, the tab layout and double buffering, is skipped.
TEST_F(SettingsTest, MissingCheckBoxesStopsTheRestoreThereAndExplainsInTheLog) {
  WriteIni("Settings", kValuesBeforeMask + std::string("Edit3=0\nWidth=900\nNo_Boards=44\n"));
  WriteIni("MRU", "MRU0=/boards/older.PCB\n");
  Restart();
  TForm1& f = *Form1;
  EXPECT_EQ(f.ComboBox5->Text(), "/boards/demo.PCB");
  EXPECT_EQ(f.Edit8->Text(), "/grids/alter.CSV");
  EXPECT_EQ(f.ComboBox1->ItemIndex(), 2);
  // FilterIndex=7 comes from kValuesBeforeMask, which is read before the failure.
  EXPECT_EQ(FilterIndex, 7);
  // Nothing after the bad value: designer states stay.
  EXPECT_TRUE(f.CheckBox5->Checked());
  EXPECT_TRUE(f.Edit3->Visible());
  // Width=900 is in the file but after CheckBoxes, so the designer's 719 stays.
  EXPECT_EQ(f.Width, 719);
  EXPECT_EQ(f.MaskEdit1->Text(), "1");
  std::vector<std::string> expected = {"Failed to get data for 'CheckBoxes'"};
  expected.insert(expected.end(), kHelpLines.begin(), kHelpLines.end());
  EXPECT_EQ(LogLines(), expected);
  EXPECT_EQ(f.StatusBar1->SimpleText(), "Failed to get data for 'CheckBoxes'");
  // The rest of the start did not run.
  EXPECT_TRUE(RecentFiles().empty());
  EXPECT_TRUE(f.TabSheet7->TabVisible());
  EXPECT_FALSE(f.DoubleBuffered);
}

// A missing text value is no error: its field is emptied and restoring runs to the end with
// nothing logged.
TEST_F(SettingsTest, MissingTextValueEmptiesItsFieldAndTheRestIsRestored) {
  // Written by a version without "Edit8File".
  std::string lines = kValuesBeforeMask;
  // Erases the whole Edit8File line with its newline, so the remaining lines stay one value per
  // line.
  lines.erase(lines.find("Edit8File="), std::string("Edit8File=/grids/alter.CSV\n").size());
  WriteIni("Settings", lines + "CheckBoxes=1\nEdit3=1\nLabel3=1\nBrowse3=1\nWidth=700\nHeight=500\nTop=1\nLeft=2\n"
                               "DesignatorSort=QR\n");
  Restart();
  EXPECT_EQ(Form1->Edit8->Text(), "");
  EXPECT_EQ(Form1->ComboBox1->ItemIndex(), 2);
  EXPECT_TRUE(Form1->CheckBox1->Checked());
  EXPECT_EQ(Form1->Width, 700);
  EXPECT_EQ(Form1->MaskEdit5->Text(), "QR");
  EXPECT_EQ(Form1->Edit23->Text(), "");  // missing texts read as empty
  EXPECT_TRUE(LogLines().empty());
}

// Width must parse as a 32-bit integer. A word, a unit suffix, 4294967296 (2^32), an empty text
// and a decimal each fail with a type error. Height, read after Width, keeps its designer value of
// 582.
TEST_F(SettingsTest, NumbersThatAreNotThirtyTwoBitIntegersAreValuesOfAnotherType) {
  for (const char* width : {"wide", "719px", "4294967296", "", "7.5"}) {
    SCOPED_TRACE(width);
    // The folder name joins the text's length and the text, so even the empty width gets a folder
    // of its own, "w0".
    UseFreshFolder(std::string("w") + std::to_string(std::strlen(width)) + width);
    WriteIni("Settings", kValuesBeforeMask + std::string("CheckBoxes=16\nEdit3=1\nLabel3=1\nBrowse3=1\nWidth=") +
                             width + "\nHeight=600\n");
    Restart();
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "Invalid data type for 'Width'");
    // Seven lines: the error plus the six help lines.
    ASSERT_EQ(LogLines().size(), 7u);
    EXPECT_EQ(LogLines()[0], "Invalid data type for 'Width'");
    EXPECT_EQ(Form1->Height, 582);
  }
}

// CheckBoxes is a signed 32-bit value, so bit 31 is stored as -2147483648 and checks CheckBox28.
// With only that bit set, CheckBox5 is unchecked and CheckBox4 hidden.
TEST_F(SettingsTest, CheckBoxMaskBit31IsTheSignBitAndChecksCheckBox28) {
  WriteIni("Settings", kValuesBeforeMask + std::string("CheckBoxes=-2147483648\n"));
  Restart();
  EXPECT_TRUE(Form1->CheckBox28->Checked());
  EXPECT_FALSE(Form1->CheckBox5->Checked());
  EXPECT_FALSE(Form1->CheckBox4->Visible());
  EXPECT_EQ(CheckBoxMask(*Form1), INT32_MIN);

  ResetForm1();
  Form1->CheckBox28->SetChecked(true);
  // Designer states: CheckBox5, 6 and 10 checked, the four boxes visible.
  const uint32_t designer = (1u << 4) | (1u << 5) | (1u << 9) | (1u << 6) | (1u << 14) | (1u << 27) | (1u << 29);
  // The designer bits plus bit 31 from CheckBox28.
  EXPECT_EQ(static_cast<uint32_t>(CheckBoxMask(*Form1)), designer | (1u << 31));
  // Bits of boxes that are gone are ignored.
  ApplyCheckBoxMask(*Form1, static_cast<int32_t>((1u << 20) | (1u << 26)));
  // Reading back 0 shows that applying a mask also clears every box whose bit is zero, CheckBox28
  // included.
  EXPECT_EQ(CheckBoxMask(*Form1), 0);
}

// The stored bounds are replaced by 253, 145, 695, 516 when the window is wider than 1500 or
// taller than 1000, or the screen is. Exactly 1500 by 1000 keeps the stored bounds on both sides
// of the test.
TEST_F(SettingsTest, GeometryIsResetOnLargeWindowsAndLargeScreens) {
  struct Case {
    int screen_width, screen_height;
    int width, height;
    bool reset;
  };
  const Case cases[] = {
      {1280, 800, 1024, 768, false},  {1920, 1080, 1024, 768, true}, {1280, 1024, 1024, 768, true},
      {1500, 1000, 1024, 768, false}, {1280, 800, 1501, 768, true},  {1280, 800, 1024, 1001, true},
      {1280, 800, 1500, 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen_width << "x" << c.screen_height << " window " << c.width << "x"
                                    << c.height);
    // The folder is named by the case's index, so each case reads only its own file.
    UseFreshFolder(std::to_string(&c - cases));
    // Fakes the screen size the start queries. The lambda copies the case, so it stays valid after
    // the loop moves on.
    SetScreenSource([c] { return ScreenSize{c.screen_width, c.screen_height}; });
    WriteIni("Settings", kValuesBeforeMask + std::string("CheckBoxes=0\nEdit3=1\nLabel3=1\nBrowse3=1\n") +
                             "Width=" + std::to_string(c.width) + "\nHeight=" + std::to_string(c.height) +
                             "\nTop=10\nLeft=10\n");
    Restart();
    const std::vector<int> bounds = {Form1->Left, Form1->Top, Form1->Width, Form1->Height};
    if (c.reset)
      EXPECT_EQ(bounds, (std::vector<int>{253, 145, 695, 516}));
    else
      EXPECT_EQ(bounds, (std::vector<int>{10, 10, c.width, c.height}));
  }
}

// Indices run from MRU0 to one less than the number of values in the section, Note included. Three
// values give MRU0 to MRU2, and the missing MRU2 becomes an empty entry.
TEST_F(SettingsTest, RecentListReadsByIndexUpToTheNumberOfValues) {
  // Three values: MRU0, MRU1 and the missing MRU2, which is an empty entry.
  WriteIni("MRU", "MRU0=/a.PCB\nMRU1=/b.PCB\nNote=kept by hand\n");
  Restart();
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/a.PCB", "/b.PCB", ""}));
}

// An entry the store cannot read is dropped with one log line, and the later entries still load.
TEST_F(SettingsTest, UnreadableRecentEntryIsSkippedWithALogLine) {
  // "\q" is no escape the store writes: the text cannot be told back.
  WriteIni("MRU", "MRU0=/a.PCB\nMRU1=/b\\qc.PCB\nMRU2=/d.PCB\n");
  Restart();
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{"/a.PCB", "/d.PCB"}));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Recently used file MRU1 skipped: Invalid data type for 'MRU1'"}));
}

// Writing three entries over five stores the new texts as MRU0 to MRU2 and removes MRU3 and MRU4.
// Note, which is no MRU entry, is kept.
TEST_F(SettingsTest, WritingAShorterListRemovesStaleEntries) {
  // Regression: entries beyond the written list used to stay and come back.
  WriteIni("MRU", "MRU0=/a\nMRU1=/b\nMRU2=/c\nMRU3=/d\nMRU4=/e\nNote=x\n");
  Form1->ComboBox5->Items.Add("/x");
  Form1->ComboBox5->Items.Add("/y");
  Form1->ComboBox5->Items.Add("/z");
  Form1->BitBtn2Click();
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey(kRecentFilesKey, false));
  EXPECT_EQ(store.ValueNames(), (std::vector<std::string>{"MRU0", "MRU1", "MRU2", "Note"}));
  EXPECT_EQ(store.ReadString("MRU2"), "/z");
}

// Thirty entries name 25 paths (i % 25), so MRU25 to MRU29 repeat /f0 to /f4. Duplicates are
// dropped and the list stops at 20: /f0 to /f19 in file order.
TEST_F(SettingsTest, RecentListKeepsTwentyDistinctEntries) {
  std::string lines;
  for (int i = 0; i < 30; ++i) lines += "MRU" + std::to_string(i) + "=/f" + std::to_string(i % 25) + "\n";
  WriteIni("MRU", lines);
  Restart();
  ASSERT_EQ(RecentFiles().size(), 20u);
  EXPECT_EQ(RecentFiles().front(), "/f0");
  EXPECT_EQ(RecentFiles().back(), "/f19");

  // Items.Add appends directly, so the list in memory grows to 24 with a duplicate, yet quitting
  // still writes only 20 values.
  Form1->ComboBox5->Items.Add("/f3");  // a duplicate made while running
  for (int i = 0; i < 3; ++i) Form1->ComboBox5->Items.Add("/new" + std::to_string(i));
  Form1->BitBtn2Click();
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey(kRecentFilesKey, false));
  EXPECT_EQ(store.ValueNames().size(), 20u);
}

// 16 is bit 4, which checks CheckBox5. With it, the PIK name is derived from the input as
// /jobs/demo.PIK, replacing the stored one. With 0, the stored /old/demo.PIK stays.
TEST_F(SettingsTest, StoredMaskWithAutogenerateNamesTheOutputsBeforeTheBoxesAreSet) {
  for (const int mask : {16, 0}) {
    SCOPED_TRACE(mask);
    UseFreshFolder("mask" + std::to_string(mask));
    WriteIni("Settings", "ProtelFile=/jobs/demo.PCB\nPIKOutputFile=/old/demo.PIK\nComboBox1=0\nComboBox3=-1\n"
                         "ComboBox4=-1\nFilterIndex=1\nCheckBoxes=" + std::to_string(mask) + "\n");
    Restart();
    EXPECT_EQ(Form1->Edit4->Text(), mask ? "/jobs/demo.PIK" : "/old/demo.PIK");
    EXPECT_EQ(Form1->CheckBox5->Checked(), mask != 0);
  }
}

TEST_F(SettingsTest, BrowseDialogValuesLiveInTheSettingsFileWithoutSpoilingTheNextStart) {
  Form1->StartUp();
  ScriptedFileDialogs dialogs;
  dialogs.Install();
  // Scripted answer: accepted, the chosen path and filter index 2, which the browse stores at once
  // as FilterIndex3.
  dialogs.Answers.push_back({true, ScratchFile("fixed.G3C"), 2});
  Form1->Browse10->Click();
  // Removes the scripted dialogs so later code gets the default host.
  SetFileDialogHost({});
  {
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey(kSettingsKey, false));
    EXPECT_EQ(store.ReadInteger("FilterIndex3"), 2);
  }
  // Closed without QUIT: the next start finds no stored state yet.
  Restart();
  // An empty log shows the partial file written by the browse raises no missing-value error at
  // start. The designer input text also stays.
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(Form1->ComboBox5->Text(), "CAD PCB Input file");
  EXPECT_FALSE(Form1->TabSheet7->TabVisible());
}

// With no entry selected, browsing puts the shown text of ComboBox5 on top of the recent list. The
// chosen next.PCB does not appear in the list afterwards.
TEST_F(SettingsTest, BrowseWithNoEntrySelectedPutsTheShownInputOnTop) {
  Form1->StartUp();
  const std::string older = ScratchFile("older.PCB"), shown = ScratchFile("shown.PCB");
  WriteFile(older, "x");
  WriteFile(shown, "x");
  Form1->ComboBox5->Items.Add(older);
  Form1->ComboBox5->SetText(shown);
  ScriptedFileDialogs dialogs;
  dialogs.Install();
  dialogs.Answers.push_back({true, ScratchFile("next.PCB"), 1});
  Form1->Browse1->Click();
  SetFileDialogHost({});
  EXPECT_EQ(RecentFiles(), (std::vector<std::string>{shown, older}));
}

// AddRecentFile moves an existing path to the top instead of duplicating it. It keeps at most
// kMaxRecentFiles entries by dropping the last one, and it ignores an empty path.
TEST(RecentFiles, AddPutsThePathOnTopWithoutDuplicatesAndCutsTheTail) {
  TStrings list;
  for (int i = 0; i < kMaxRecentFiles; ++i) list.Add("/f" + std::to_string(i));
  AddRecentFile(list, "/f5");
  EXPECT_EQ(list[0], "/f5");
  EXPECT_EQ(list.Count(), kMaxRecentFiles);
  // After /f5 moves to the top, /f6 sits at index 6, so 20 - 6 = 14 entries run from it to the
  // end.
  EXPECT_EQ(list.Items().end() - std::find(list.Items().begin(), list.Items().end(), "/f6"), 14);
  AddRecentFile(list, "/new");
  EXPECT_EQ(list[0], "/new");
  EXPECT_EQ(list.Count(), kMaxRecentFiles);
  // /f19 was last, so adding /new pushes it out.
  EXPECT_EQ(list.IndexOf("/f19"), -1);
  AddRecentFile(list, "");
  EXPECT_EQ(list[0], "/new");
}

// A plain file sits where the settings folder should be, so writing fails. Quit then shows one
// message box and the program keeps running.
TEST_F(SettingsTest, QuitThatCannotWriteShowsTheErrorAndKeepsRunning) {
  SetSettingsFolder(ScratchFile("not-a-folder"));
  WriteFile(ScratchFile("not-a-folder"), "a file in the way");
  ScriptedMessageBoxes boxes;
  boxes.Install();
  Form1->BitBtn4->Click();
  EXPECT_FALSE(Form1->Terminated);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Caption, "Quorvantel");
}

// Each of the three buttons writes the Settings file and terminates. The Exit menu item is checked
// only for terminating.
TEST_F(SettingsTest, EveryQuitControlWritesAndTerminates) {
  for (const std::string name : {"BitBtn2", "BitBtn4", "BitBtn10"}) {
    SCOPED_TRACE(name);
    ResetForm1();
    // Removing the file first makes the exists check prove that this button wrote it.
    std::filesystem::remove(IniPath("Settings"));
    static_cast<TButton*>(Form1->FindControl(name))->Click();
    EXPECT_TRUE(Form1->Terminated);
    EXPECT_TRUE(std::filesystem::exists(IniPath("Settings")));
  }
  ResetForm1();
  Form1->Exit1->Click();
  EXPECT_TRUE(Form1->Terminated);
}

// Version shows one OK box with an information icon, and the opener records a single address over
// the three clicks.
TEST_F(SettingsTest, HelpMenuShowsTheVersionAndOpensTheWebsite) {
  ScriptedMessageBoxes boxes;
  boxes.Install();
  std::vector<std::string> opened;
  // Swaps in a recorder for the URL opener so no browser starts. It is cleared again before the
  // checks.
  SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  Form1->Version1->Click();
  Form1->Website1->Click();
  Form1->Donate1->Click();
  SetUrlOpener({});
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, "Version 1.0.17.6 Beta");
  EXPECT_EQ(boxes.Calls[0].Caption, "About Quorvantel");
  EXPECT_EQ(boxes.Calls[0].Flags, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://quorvantel.example/"}));
}

}  // namespace

namespace {

// The folder is a fixed subfolder of $XDG_CONFIG_HOME when that variable is set and non-empty,
// else of $HOME/.config. The caller's variable is restored at the end.
TEST(SettingsFolder, PerUserConfigurationFolder) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_xdg = xdg ? xdg : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // Clearing the override makes SettingsFolder derive the path from the environment.
  SetSettingsFolder({});
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(SettingsFolder(), "/tmp/cfg/Quorvantel");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsFolder(), home + "/.config/Quorvantel");
  setenv("XDG_CONFIG_HOME", "", 1);  // empty counts as unset
  EXPECT_EQ(SettingsFolder(), home + "/.config/Quorvantel");
  if (xdg)
    setenv("XDG_CONFIG_HOME", saved_xdg.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
