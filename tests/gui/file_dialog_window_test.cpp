// The Browse buttons through Qt's own file dialog: each gives its field the
// file whose name was typed, where two files differ only in letter case.
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "gui/qt_hosts.h"
#include "platform/hosts.h"
#include "window_test_support.h"

namespace {

struct BrowseCase {
  const char* button;
  const char* field;
  TOpenDialog* (*dialog)();
};

void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.button; }

class FileDialogWindow : public WindowTest, public testing::WithParamInterface<BrowseCase> {
 protected:
  void TearDown() override {
    SetFileDialogHost(nullptr);
    WindowTest::TearDown();
  }
  static QFileDialog* ShownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }
  // Once the next dialog lists its folder, `path` reaches its name field
  // while the field lacks Qt's focus, as where the dialog never becomes
  // Qt's active window (an X server without a window manager), then Enter;
  // a question whether to replace the file is answered yes. A dialog that
  // does not close on Enter is cancelled.
  static void TypeIntoNextDialog(const std::string& path) {
    QTimer::singleShot(0, [path] {
      QFileDialog* dialog = ShownDialog();
      ASSERT_NE(dialog, nullptr);
      auto* list = dialog->findChild<QListView*>("listView");
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_TRUE(list && name);
      for (int i = 0; i < 500 && list->model()->rowCount(list->rootIndex()) < 2; ++i) QTest::qWait(10);
      name->clearFocus();
      name->setText(QString::fromStdString(path));
      QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            box->button(QMessageBox::Yes)->click();
      });
      QTest::keyClick(name, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
  }
  std::string FieldText(const char* field) {
    TControl* control = Form1->FindControl(field);
    if (auto* combo = dynamic_cast<TComboBox*>(control)) return combo->Text();
    if (auto* edit = dynamic_cast<TEdit*>(control)) return edit->Text();
    ADD_FAILURE() << "no field " << field;
    return {};
  }
};

// One file is chosen, then its twin, then the first again: each time the
// field names the file typed, though the dialog opens with the last file
// chosen marked in its list.
TEST_P(FileDialogWindow, TheFieldGetsTheFileTypedOfTwoThatDifferInCase) {
  const BrowseCase& c = GetParam();
  Start();
  ChooseModel("NeoDen TM220 *.CSV");  // the program's dialog shows CSV files
  SetFileDialogHost(RunQtFileDialog);
  const std::filesystem::path folder = Scratch() / "jobs";
  std::filesystem::create_directories(folder);
  // Named to show under the dialog's first filter ("*.PIK"), as a user's
  // files would.
  const std::string& filter = c.dialog()->Filter;
  const size_t pattern = filter.find("|*.");
  ASSERT_NE(pattern, std::string::npos) << filter;
  const std::string extension = filter.substr(pattern + 2, filter.find_first_of("|;,", pattern + 1) - pattern - 2);
  std::string lower_extension = extension;
  for (char& ch : lower_extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::string upper = (folder / ("A" + extension)).string(), lower = (folder / ("a" + lower_extension)).string();
  WriteFile(upper, "upper\n");
  WriteFile(lower, "lower\n");
  auto* button = Widget<QAbstractButton>(c.button);
  ASSERT_NE(button, nullptr);
  for (const std::string& typed : {upper, lower, upper, lower}) {
    SCOPED_TRACE(typed);
    TypeIntoNextDialog(typed);
    button->click();
    QApplication::processEvents();
    EXPECT_EQ(FieldText(c.field), typed);
  }
}

// Every dialog of the window, each through a Browse that uses it; those
// with handlers of their own (the input, the program, the fixed feeders'
// file) each.
const BrowseCase kBrowseCases[] = {
    {"Browse1", "ComboBox5", [] { return Form1->OpenDialog1; }},
    {"Browse2", "Edit2", [] -> TOpenDialog* { return Form1->SaveDialog1; }},
    {"Browse3", "Edit3", [] -> TOpenDialog* { return Form1->SaveDialog2; }},
    {"Browse4", "Edit4", [] -> TOpenDialog* { return Form1->SaveDialog3; }},
    {"Browse5", "Edit5", [] -> TOpenDialog* { return Form1->SaveDialog4; }},
    {"Browse6", "Edit6", [] -> TOpenDialog* { return Form1->SaveDialog5; }},
    {"Browse8", "Edit31", [] { return Form1->OpenDialog2; }},
    {"Browse10", "Edit7", [] -> TOpenDialog* { return Form1->SaveDialog5; }},
};

INSTANTIATE_TEST_SUITE_P(EveryBrowse, FileDialogWindow, testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
