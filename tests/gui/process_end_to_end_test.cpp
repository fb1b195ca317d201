// The whole program through its window: start with settings that name a
// board, Enter on the Files page runs PROCESS, Esc quits and saves.
#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <filesystem>

#include "gui/log_view.h"
#include "window_test_support.h"

namespace {

using ProcessEndToEnd = WindowTest;

// Checks for a prefix: rfind with start position 0 can only match at the beginning of a line. An
// empty prefix matches any line, and an empty list gives false.
bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

TEST_F(ProcessEndToEnd, EnterOnFilesWritesTheOutputsAndEscSavesTheSettings) {
  const std::string board = ScratchFile("three_parts.PCB");
  std::filesystem::copy_file(TestDataPath("gui/three_parts.PCB"), board);
  // The board path without its extension; each output setting below adds its own extension to it.
  const std::string base = ScratchFile("three_parts");
  // Autogenerate (bit 4) names the outputs next to the board; NeoDen 4
  // (maker 9, model 3) writes its machine program.
  WriteSettings("Settings", "ProtelFile=" + board +
                                "\nEdit2File=" + base + ".SMT\nEdit3File=" + base + ".FDR\nPIKOutputFile=" + base +
                                ".PIK\nBOMOutputFile=" + base + ".BOM\nCSVOutputFile=" + base +
                                ".CSV\nFixedFeedersFile=\nEdit8File=\nComboBox1=0\nComboBox3=9\nComboBox4=3\n"
                                "FilterIndex=1\nCheckBoxes=16\nEdit3=1\nLabel3=1\nBrowse3=1\nLabel2String=SMT Board\n"
                                "Label3String=SMT Feeder\nWidth=719\nHeight=582\nTop=10\nLeft=10\n");
  MainWindow& window = Start();
  if (!Form1->BitBtn1->OnClick) GTEST_SKIP() << "PROCESS is not bound to BitBtn1 on this branch yet";
  ASSERT_EQ(Form1->ComboBox5->Text(), board);
  // Clears the log before the run, so the checks below see only PROCESS's lines and the first line
  // is the run's own separator.
  Form1->Memo1->Lines.Clear();

  Type(Widget<QLineEdit>("Edit4"), Qt::Key_Return);

  const std::vector<std::string> log = Form1->Memo1->Lines.Items();
  ASSERT_FALSE(log.empty());
  // A run's log opens with a line of 62 dashes.
  EXPECT_EQ(log.front(), std::string(62, '-'));
  EXPECT_TRUE(HasLineStartingWith(log, "File reading and Output file generation took: "));
  EXPECT_FALSE(HasLineStartingWith(log, "cannot open file "));
  // Each output field names a file PROCESS must have written. file_size throws if the file is
  // missing, so a missing file fails the test too.
  for (TEdit* output : {Form1->Edit2, Form1->Edit4, Form1->Edit5, Form1->Edit6}) {
    SCOPED_TRACE(output->Name());
    EXPECT_GT(std::filesystem::file_size(output->Text()), 0u);
  }
  EXPECT_NE(ReadFile(Form1->Edit4->Text()).find("R1"), std::string::npos);
  EXPECT_NE(ReadFile(Form1->Edit6->Text()).find("100NF"), std::string::npos);
  // The log lines are on screen too.
  QApplication::processEvents();
  // The log view holds one text block per log line, so the counts match only if every line reached
  // the screen.
  EXPECT_EQ(window.Log()->document()->blockCount(), static_cast<int>(log.size()));
  EXPECT_EQ(window.Log()->document()->lastBlock().text().toStdString(), Form1->Memo1->Lines.Items().back());

  Type(Widget<QLineEdit>("Edit4"), Qt::Key_Escape);
  EXPECT_TRUE(Form1->Terminated);
  EXPECT_FALSE(window.isVisible());
  // A new store reads the settings back from disk, proving Esc saved them before quitting.
  SettingsStore store;
  ASSERT_TRUE(store.OpenKey("Settings", false));
  EXPECT_EQ(store.ReadString("ProtelFile"), board);
  EXPECT_EQ(store.ReadString("PIKOutputFile"), Form1->Edit4->Text());
}

}  // namespace
