// The commands that write the board in the lists again write it under the
// names PROCESS would give its outputs now: after a Browse to another board
// named the output fields after that one, and the board read was chosen
// again without PROCESS, they name the fields after the board read first,
// and say so; the other board's files stay as they were.
#include <filesystem>

#include "board_commands_window.h"

namespace {

namespace fs = std::filesystem;

class WriteAgainNamesWindow : public BoardCommandsWindow {
 protected:
  // Every file of the scratch folder but the settings, by path.
  std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files = Snapshot();
    std::erase_if(files, [](const auto& file) { return file.first.find("/config/") != std::string::npos; });
    return files;
  }
  // Browse to `other` (the fields take its names), back to `board` by
  // `route`, then `command`: every file stays as PROCESS left it, but the
  // files of the board's own set (named `board_fields` by its PROCESS) that
  // the command writes, which hold an earlier text until it writes them
  // again as PROCESS wrote them; the fields name the board's files again,
  // and one line says so.
  void WriteAgainAfterBrowsingAway(const std::string& board, const std::vector<std::string>& board_fields,
                                   const std::string& other, const Route& route, const BoardCommand& command) {
    const std::string pad_view = fs::path(board).replace_extension(".PAD").string();
    auto as_processed = Files();
    for (const std::string& file : FilesWritten(command, board_fields)) WriteFile(file, "an earlier text\n");
    Browse(other);
    ASSERT_NE(Form1->Edit4->Text(), board_fields[2]);
    route.choose(board);
    ASSERT_EQ(Form1->ComboBox5->Text(), board);
    Form1->Memo1->Lines.Clear();
    command.run();
    auto now = Files();
    if (command.draws) {
      as_processed.erase(pad_view);
      now.erase(pad_view);
    }
    EXPECT_EQ(Differing(as_processed, now), std::vector<std::string>{}) << Log();
    if (command.draws) return;
    EXPECT_EQ(OutputFieldTexts(), board_fields);
    EXPECT_EQ(Count("output files named after " + board + ", the board the lists hold; they were named after " + other),
              1)
        << Log();
  }
};

// Board B, then board A, each by Browse and PROCESS; then Browse to B and
// back to A by the recent list, by typing and by pasting, and each command.
TEST_F(WriteAgainNamesWindow, EveryRouteBackToTheBoardReadWritesItUnderItsOwnNames) {
  const std::string a = CopyBoard("gui/three_parts.PCB", "A.PCB");
  const std::string b = CopyBoard("kicad/LNA915.kicad_pcb", "B.kicad_pcb");
  Browse(b);
  Process();
  Browse(a);
  Process();
  ASSERT_TRUE(BoardIsReadWhole());
  const std::vector<std::string> a_fields = OutputFieldTexts();
  for (const Route& route : Routes()) {
    for (const BoardCommand& command : Commands()) {
      SCOPED_TRACE(std::string(route.what) + ", " + command.what);
      WriteAgainAfterBrowsingAway(a, a_fields, b, route, command);
    }
  }
}

// Two revisions of one board in two folders, one file name: the first is
// never written under the second's names.
TEST_F(WriteAgainNamesWindow, OneFileNameInTwoFolders) {
  const std::string first = CopyBoard("gui/three_parts.PCB", "d1/board.pcb");
  const std::string second = CopyBoard("gui/three_parts.PCB", "d2/board.pcb");
  WriteFile(second, ReadFile(second) + "|RECORD=Component|ID=4|PATTERN=0603|LAYER=TOP|HEIGHT=0|X=2600mil|Y=1800mil"
                                       "|ROTATION=0.000\n|RECORD=Text|COMPONENT=4|DESIGNATOR=True|TEXT=C2\n"
                                       "|RECORD=Text|COMPONENT=4|COMMENT=True|TEXT=1UF\n");
  Browse(second);
  Process();
  Browse(first);
  Process();
  const std::vector<std::string> first_fields = OutputFieldTexts();
  for (const BoardCommand& command : Commands()) {
    SCOPED_TRACE(command.what);
    WriteAgainAfterBrowsingAway(first, first_fields, second, Routes()[1], command);
  }
}

// The names a command writes under are the ones PROCESS gives in the same
// state: with a machine chosen in between, with names edited by hand before
// and after a Browse to the other board, with a field left empty. Each
// state is made twice, once for "Save Feeders" and once for PROCESS: the
// fields and the files they name come out the same, and the other board's
// files stay as they were.
TEST_F(WriteAgainNamesWindow, TheNamesAreThoseProcessWouldGive) {
  const std::string a = CopyBoard("gui/three_parts.PCB", "A.PCB");
  const std::string b = CopyBoard("kicad/LNA915.kicad_pcb", "B.kicad_pcb");
  const std::vector<Route> routes = Routes();
  const Route& typed = routes[1];
  const auto edit_by_hand = [this](const char* field, const std::string& text) {
    QLineEdit* edit = Widget<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    if (text.empty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      TypeText(edit, text);
  };
  const auto both_processed = [&] {
    ChooseModel("NeoDen TM220 *.CSV");
    Browse(b);
    Process();
    Browse(a);
    Process();
  };
  const struct {
    const char* what;
    std::function<void()> make;
  } states[] = {
      {"another machine chosen with the other board typed",
       [&] {
         both_processed();
         typed.choose(b);
         ChooseModel("NeoDen 4 *.CSV");
         typed.choose(a);
       }},
      {"a name edited by hand, then a Browse to the other board",
       [&] {
         both_processed();
         edit_by_hand("Edit5", ScratchFile("mine.BOM"));
         Browse(b);
         typed.choose(a);
       }},
      {"a Browse to the other board, then a name edited by hand",
       [&] {
         both_processed();
         Browse(b);
         edit_by_hand("Edit5", ScratchFile("mine.BOM"));
         typed.choose(a);
       }},
      {"a name edited by hand for the board read",
       [&] {
         both_processed();
         edit_by_hand("Edit5", ScratchFile("mine.BOM"));
       }},
      {"a field emptied", [&] {
         both_processed();
         edit_by_hand("Edit6", "");
       }},
  };
  const auto files_named = [] {
    std::map<std::string, std::string> files;
    for (const std::string& field : OutputFieldTexts())
      if (!field.empty()) files[field] = fs::exists(field) ? ReadFile(field) : "(none)";
    return files;
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.what);
    state.make();
    ASSERT_EQ(Form1->ComboBox5->Text(), a);
    // Every file but the two boards and B's outputs holds an earlier text:
    // the command must write those it names.
    std::map<std::string, std::string> b_files;
    for (const auto& [path, text] : Files()) {
      if (fs::path(path).stem() == "B")
        b_files[path] = text;
      else if (path != a)
        WriteFile(path, "an earlier text\n");
    }
    Form1->Memo1->Lines.Clear();
    Click("BitBtn9");
    const std::vector<std::string> fields = OutputFieldTexts();
    const auto written = files_named();
    std::map<std::string, std::string> b_now = Files();
    std::erase_if(b_now, [](const auto& file) { return fs::path(file.first).stem() != "B"; });
    EXPECT_EQ(Differing(b_files, b_now), std::vector<std::string>{}) << Log();

    state.make();
    Process();
    EXPECT_EQ(OutputFieldTexts(), fields);
    EXPECT_EQ(Differing(written, files_named()), std::vector<std::string>{});
  }
}

}  // namespace
