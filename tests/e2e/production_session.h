// A production session through the handlers the window calls: browse to a
// copy of a test board, pick a machine, PROCESS, read what was written.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/hosts.h"
#include "test_support.h"

class ProductionSession : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    BindFormEvents(*Form1);
    dialogs_.Install();
    boxes_.Install();
    Form1->CheckBox5->SetChecked(true);  // outputs named from the board
  }

  // A copy of a test board in the scratch folder, chosen in the open dialog.
  std::string BrowseToCopyOf(const std::string& relative) {
    const std::string board = ScratchFile(std::filesystem::path(relative).filename().string());
    std::filesystem::copy_file(TestDataPath(relative), board, std::filesystem::copy_options::overwrite_existing);
    dialogs_.Answers.push_back({true, board, 0});
    Form1->Browse1->Click();
    return board;
  }

  void PickMachine(const std::string& maker, const std::string& model) {
    const int maker_index = Form1->ComboBox3->Items.IndexOf(maker);
    ASSERT_GE(maker_index, 0) << maker;
    Form1->ComboBox3->UserSelect(maker_index);
    const int model_index = Form1->ComboBox4->Items.IndexOf(model);
    ASSERT_GE(model_index, 0) << model;
    Form1->ComboBox4->UserSelect(model_index);
  }

  // The lines of a written file that start with `start`.
  static std::vector<std::string> LinesStartingWith(const std::string& path, const std::string& start) {
    std::vector<std::string> found;
    const std::string text = ReadFile(path);
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(start, 0) == 0) found.push_back(line);
      at = end + 1;
    }
    return found;
  }

  static int GridRowOf(const TStringGrid& grid, int col, const std::string& text) {
    for (int row = 1; row < grid.RowCount(); ++row)
      if (grid.Cell(col, row) == text) return row;
    return -1;
  }

  ScriptedFileDialogs dialogs_;
  ScriptedMessageBoxes boxes_;
};
