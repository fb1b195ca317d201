// The window with two boards beside each other, as a user works them: the
// input chosen by Browse, by the recent list, typed or pasted; PROCESS;
// and the commands that write the board in the lists again, pressed on
// their pages.
#pragma once

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/page_tabs.h"
#include "platform/hosts.h"
#include "window_test_support.h"

struct BoardCommand {
  const char* what;
  std::function<void()> run;
  // Which of the output fields' files it writes: the bills of materials
  // with the program and PIK list, or the program and PIK list only.
  bool writes_bills;
  bool draws;  // the PCB Viewer: its pad file only
};

class BoardCommandsWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Start();
    dialogs_.Install();
    ChooseModel("NeoDen TM220 *.CSV");
  }

  // A copy of a test board at `relative` under the scratch folder.
  std::string CopyBoard(const std::string& data, const std::string& relative) {
    const std::filesystem::path path = Scratch() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(TestDataPath(data), path, std::filesystem::copy_options::overwrite_existing);
    return path.string();
  }

  void Click(const char* button) {
    Widget<QAbstractButton>(button)->click();
    QApplication::processEvents();
  }
  void Browse(const std::string& board) {
    dialogs_.Answers.push_back({true, board, 0});
    Click("Browse1");
  }
  void Process() { Click("BitBtn1"); }
  QLineEdit* InputLine() { return Widget<QComboBox>("ComboBox5")->lineEdit(); }

  // The ways the input box comes to name the board the lists hold again,
  // without a PROCESS: the recent list, typing, pasting.
  struct Route {
    const char* what;
    std::function<void(const std::string& board)> choose;
  };
  std::vector<Route> Routes() {
    return {
        {"picked from the recent files",
         [this](const std::string& board) {
           QComboBox* input = Widget<QComboBox>("ComboBox5");
           const int index = input->findText(QString::fromStdString(board));
           ASSERT_GE(index, 0) << board << " is not among the recent files";
           input->setCurrentIndex(index);
           emit input->activated(index);
           QApplication::processEvents();
         }},
        {"typed",
         [this](const std::string& board) {
           QLineEdit* line = InputLine();
           line->setFocus();
           line->selectAll();
           TypeText(line, board);
           QApplication::processEvents();
         }},
        {"pasted",
         [this](const std::string& board) {
           QApplication::clipboard()->setText(QString::fromStdString(board));
           QLineEdit* line = InputLine();
           line->setFocus();
           line->selectAll();
           QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
           QApplication::processEvents();
         }},
    };
  }

  std::vector<BoardCommand> Commands() {
    const auto press = [this](const char* button) { return [this, button] { Click(button); }; };
    const auto open_viewer = [this] {
      window_->Tabs()->setCurrentIndex(0);
      QApplication::processEvents();
      window_->Tabs()->setCurrentIndex(9);
      QApplication::processEvents();
    };
    return {
        {"Feeder List: Save Feeders", press("BitBtn9"), true, false},
        {"Fixed Feeders: Reload Feeder List", press("Button4"), true, false},
        {"Fixed Feeders: Save Feeders", press("BitBtn11"), true, false},
        {"Library: Update Feeders + Costs", press("BitBtn8"), true, false},
        {"Origin Calculator: SAVE ORIGIN", press("BitBtn7"), false, false},
        {"Tray setup: Update Feeder", press("Button8"), true, false},
        {"Tray setup: UpdateTray Feeder", press("Button13"), true, false},
        // No control of the window calls it.
        {"Component List: the program", [] { Form1->Button9Click(); }, false, false},
        {"the PCB Viewer page", open_viewer, false, true},
    };
  }

  // The texts of the output fields: program, second file, PIK list, text
  // and CSV bills of materials.
  static std::vector<std::string> OutputFieldTexts() {
    return {Form1->Edit2->Text(), Form1->Edit3->Text(), Form1->Edit4->Text(), Form1->Edit5->Text(),
            Form1->Edit6->Text()};
  }

  // Of the files `fields` name, those `command` writes.
  static std::vector<std::string> FilesWritten(const BoardCommand& command, const std::vector<std::string>& fields) {
    if (command.draws) return {};
    std::vector<std::string> files = {fields[0], fields[2]};
    if (command.writes_bills) {
      files.push_back(fields[3]);
      files.push_back(fields[4]);
    }
    return files;
  }

  // The paths whose text differs between two sets of files (or that only
  // one holds): what a failure names, not the files' whole texts.
  static std::vector<std::string> Differing(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
    std::vector<std::string> paths;
    for (const auto& [path, text] : before)
      if (!after.contains(path) || after.at(path) != text) paths.push_back(path);
    for (const auto& [path, text] : after)
      if (!before.contains(path)) paths.push_back(path);
    return paths;
  }

  long Count(const std::string& line) const {
    const std::vector<std::string> log = LogLines();
    return std::count(log.begin(), log.end(), line);
  }
  std::string Log() const {
    std::string text;
    for (const std::string& line : LogLines()) text += line + "\n";
    return text;
  }
  std::string Status() const { return Form1->StatusBar1->SimpleText(); }

  ScriptedFileDialogs dialogs_;
};
