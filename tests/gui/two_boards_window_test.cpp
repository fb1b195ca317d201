// Two boards one after the other through the window, as a user types them:
// path, PROCESS, another path, PROCESS. Each board gets its own full set of
// outputs beside it, and the second run leaves the first set alone.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "window_test_support.h"

namespace {

using TwoBoardsWindow = WindowTest;

TEST_F(TwoBoardsWindow, TypedBoardsGetTwoSeparateSetsOfOutputs) {
  Start();
  const int maker = Form1->ComboBox3->Items.IndexOf("NeoDen");
  ASSERT_GE(maker, 0);
  Form1->ComboBox3->UserSelect(maker);
  Form1->ComboBox4->UserSelect(Form1->ComboBox4->Items.IndexOf("NeoDen TM220 *.CSV"));

  struct Board {
    const char* data;
    const char* name;
    const char* part;        // a value only this board has
  } boards[] = {{"gui/three_parts.PCB", "first.PCB", "10.00k"}, {"kicad/LNA915.kicad_pcb", "second.kicad_pcb", "SWITCH"}};
  auto* input = Widget<QComboBox>("ComboBox5");
  auto* process = Widget<QPushButton>("BitBtn1");
  ASSERT_TRUE(input && input->lineEdit() && process);
  for (const Board& board : boards) {
    const std::string path = ScratchFile(board.name);
    std::filesystem::copy_file(TestDataPath(board.data), path);
    input->lineEdit()->clear();
    input->lineEdit()->setFocus();
    TypeText(input->lineEdit(), path);
    ASSERT_EQ(Form1->ComboBox5->Text(), path);
    QTest::mouseClick(process, Qt::LeftButton);
    QApplication::processEvents();
  }

  const std::string first = ScratchFile("first"), second = ScratchFile("second");
  for (const char* extension : {".PIK", ".BOM", ".CSV", "PCB.CSV"}) {
    SCOPED_TRACE(extension);
    const std::string first_file = ReadFile(first + extension), second_file = ReadFile(second + extension);
    EXPECT_NE(first_file.find(boards[0].part), std::string::npos);
    EXPECT_EQ(first_file.find(boards[1].part), std::string::npos);
    EXPECT_NE(second_file.find(boards[1].part), std::string::npos);
    EXPECT_EQ(second_file.find(boards[0].part), std::string::npos);
  }
  EXPECT_EQ(Form1->Edit4->Text(), second + ".PIK");
}

}  // namespace
