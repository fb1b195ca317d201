// The Browse buttons: what a chosen file fills, what a cancel leaves, where
// the dialogs start, and the recently-used input list.
#include "app/file_selection.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/form1.h"
#include "app/logos.h"
#include "model/globals.h"
#include "model/text_file.h"
#include "platform/hosts.h"
#include "test_support.h"

namespace {

// Every test starts with an empty settings store and the scripted dialogs installed. TearDown
// clears both the dialog host and the store, so a host set inside one test does not reach the
// next.
class FileSelection : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetBrowseSettingsStore({});
    dialogs_.Install();
  }
  void TearDown() override {
    SetFileDialogHost({});
    SetBrowseSettingsStore({});
    BoardTest::TearDown();
  }
  // Each call queues one answer: accepted with a file and filter index, or cancelled with neither.
  void Accept(const std::string& file, int filter_index = 0) { dialogs_.Answers.push_back({true, file, filter_index}); }
  void Cancel() { dialogs_.Answers.push_back({false, "", 0}); }
  ScriptedFileDialogs dialogs_;
};

struct BrowseCase {
  const char* button;
  const char* dialog;
  const char* field;
};

// Several buttons share a dialog (SaveDialog5 and OpenDialog2), so each case checks that its
// button opens exactly the dialog listed, and only that one.
const BrowseCase kBrowseCases[] = {
    {"Browse2", "SaveDialog1", "Edit2"},  {"Browse3", "SaveDialog2", "Edit3"},  {"Browse4", "SaveDialog3", "Edit4"},
    {"Browse5", "SaveDialog4", "Edit5"},  {"Browse6", "SaveDialog5", "Edit6"},  {"Browse7", "SaveDialog5", "Edit23"},
    {"Browse8", "OpenDialog2", "Edit31"}, {"Browse9", "OpenDialog2", "Edit24"}, {"Browse10", "SaveDialog5", "Edit7"},
    {"Browse11", "SaveDialog5", "Edit8"}, {"Browse12", "SaveDialog5", "Edit33"}, {"Browse13", "SaveDialog5", "Edit38"},
};

// Each button is first cancelled, which must leave its field unchanged and show exactly one
// dialog. It is then accepted with a scratch file named after the field, which must then appear in
// the field.
TEST_F(FileSelection, EachButtonFillsItsFieldOnlyWhenAFileIsChosen) {
  for (const BrowseCase& c : kBrowseCases) {
    SCOPED_TRACE(c.button);
    auto* button = dynamic_cast<TButton*>(Form1->FindControl(c.button));
    auto* field = dynamic_cast<TEdit*>(Form1->FindControl(c.field));
    ASSERT_TRUE(button && field);
    const std::string before = field->Text();
    dialogs_.Seen.clear();
    Cancel();
    button->Click();
    EXPECT_EQ(dialogs_.Seen, std::vector<std::string>{c.dialog});
    EXPECT_EQ(field->Text(), before);

    const std::string chosen = ScratchFile(std::string(c.field) + ".out");
    Accept(chosen);
    button->Click();
    EXPECT_EQ(field->Text(), chosen);
  }
}

// After a cancel, the input text, filter index 3, the default Edit4 text, the empty logo and the
// empty recent list must all stay as they were.
TEST_F(FileSelection, CancelledInputDialogChangesNothing) {
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  FilterIndex = 3;
  Cancel();
  Form1->Browse1->Click();
  EXPECT_EQ(Form1->ComboBox5->Text(), "C:\\Jobs\\demo.PCB");
  EXPECT_EQ(FilterIndex, 3);
  EXPECT_EQ(Form1->Edit4->Text(), "Protel PIK Output file");
  EXPECT_TRUE(Form1->Image2->Picture().Empty());
  EXPECT_EQ(Form1->ComboBox5->Items.Count(), 0);
}

// With maker 3 and filter 1, the Protel logo is shown and the DAT, PIK and CSV outputs take the
// input's folder and base name.
TEST_F(FileSelection, ChosenInputShowsItsToolAndNamesTheOutputs) {
  Form1->ComboBox3->UserSelect(3);
  Accept("C:\\Jobs\\demo.PCB", 1);
  Form1->Browse1->Click();
  EXPECT_EQ(Form1->ComboBox5->Text(), "C:\\Jobs\\demo.PCB");
  EXPECT_EQ(FilterIndex, 1);
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("protel").Rgb);
  EXPECT_EQ(Form1->Edit2->Text(), "C:\\Jobs\\demo.DAT");
  EXPECT_EQ(Form1->Edit4->Text(), "C:\\Jobs\\demo.PIK");
  EXPECT_EQ(Form1->Edit6->Text(), "C:\\Jobs\\demo.CSV");

  // With the naming option off only the input and its display change.
  Form1->CheckBox5->SetChecked(false);
  // Filter 11 switches the logo to the sheet picture, while Edit4 keeps the name from the first
  // browse.
  Accept("C:\\Jobs\\other.csv", 11);
  Form1->Browse1->Click();
  EXPECT_EQ(Form1->ComboBox5->Text(), "C:\\Jobs\\other.csv");
  EXPECT_EQ(Form1->Image2->Picture().Rgb, LogoPicture("excel").Rgb);
  EXPECT_EQ(Form1->Edit4->Text(), "C:\\Jobs\\demo.PIK");
}

// The host records the folder and filter the dialog opens with and then cancels. Without a stored
// folder the dialog starts in HomeFolder with FilterIndex 7; a store that returns "InitialDir"
// moves it there.
TEST_F(FileSelection, InputDialogStartsInTheStoredFolderOrHome) {
  std::string seen_dir;
  int seen_filter = -1;
  SetFileDialogHost([&](TOpenDialog& dialog) {
    seen_dir = dialog.InitialDir;
    seen_filter = dialog.FilterIndex;
    return false;
  });
  FilterIndex = 7;
  Form1->Browse1->Click();
  EXPECT_EQ(seen_dir, HomeFolder());
  EXPECT_EQ(seen_filter, 7);

  const std::string folder = Scratch().string() + "/";
  SetBrowseSettingsStore({[&](const std::string& name) -> std::optional<std::string> {
                            if (name == "InitialDir") return folder;
                            return std::nullopt;
                          },
                          nullptr, nullptr});
  Form1->Browse1->Click();
  EXPECT_EQ(seen_dir, folder);
}

TEST_F(FileSelection, RecentListKeepsThePreviousInput) {
  const std::string first = ScratchFile("first.PCB");
  const std::string second = ScratchFile("second.PCB");
  WriteFile(first, "x");
  WriteFile(second, "x");
  // The designer's placeholder is no file and never joins the list.
  Accept(first, 1);
  Form1->Browse1->Click();
  EXPECT_EQ(Form1->ComboBox5->Items.Count(), 0);
  Accept(second, 1);
  Form1->Browse1->Click();
  ASSERT_EQ(Form1->ComboBox5->Items.Count(), 1);
  EXPECT_EQ(Form1->ComboBox5->Items[0], first);
  // Picking an entry and browsing again replaces that entry with itself:
  // the list stays as it was.
  Form1->ComboBox5->UserSelect(0);
  Accept(second, 1);
  Form1->Browse1->Click();
  EXPECT_EQ(Form1->ComboBox5->Items.Items(), std::vector<std::string>{first});
  EXPECT_EQ(Form1->ComboBox5->Text(), second);
  // The browsed name is now the combo text, not a selected entry, so the index reads -1.
  EXPECT_EQ(Form1->ComboBox5->ItemIndex(), -1);
}

TEST_F(FileSelection, MachineProgramDialogOffersTheModelsType) {
  Form1->ComboBox5->SetText("C:\\Jobs\\demo.PCB");
  Form1->ComboBox3->UserSelect(3);
  Form1->ComboBox4->UserSelect(1);
  std::string filter, default_ext;
  // The host only records the filter and extension and then cancels.
  SetFileDialogHost([&](TOpenDialog& dialog) {
    filter = dialog.Filter;
    default_ext = dialog.DefaultExt;
    return false;
  });
  Form1->Edit4->SetText("typed by hand.PIK");
  Form1->Browse2->Click();
  EXPECT_EQ(filter, "PGO file (*.PGO)|*.PGO|All files (*.*)|*.*");
  EXPECT_EQ(default_ext, "PGO");
  // A cancel proposes no names.
  EXPECT_EQ(Form1->Edit4->Text(), "typed by hand.PIK");
}

// The placeholder folder and a real folder both start the dialog at home, with no file name the
// first time. A file path starts in its own folder, with a trailing slash, and fills in the file
// name.
TEST_F(FileSelection, PlaceholderAndFoldersStartAtHome) {
  std::string seen_dir, seen_name;
  SetFileDialogHost([&](TOpenDialog& dialog) {
    seen_dir = dialog.InitialDir;
    seen_name = dialog.FileName;
    return false;
  });
  EXPECT_EQ(Form1->Edit23->Text(), "C:\\My Documents");
  Form1->Browse7->Click();
  EXPECT_EQ(seen_dir, HomeFolder());
  EXPECT_EQ(seen_name, "");

  Form1->Edit23->SetText(Scratch().string());
  Form1->Browse7->Click();
  EXPECT_EQ(seen_dir, HomeFolder());

  const std::string file = ScratchFile("feeders.csv");
  Form1->Edit23->SetText(file);
  Form1->Browse7->Click();
  EXPECT_EQ(seen_dir, Scratch().string() + "/");
  EXPECT_EQ(seen_name, file);
}

TEST_F(FileSelection, FixedFeederFileRemembersItsFilterAndKind) {
  // Filter 2 on the fixed feeder dialog marks the file as Juki KE and stores 2 as FilterIndex3.
  Accept(ScratchFile("line1.g3c"), 2);
  Form1->Browse10->Click();
  EXPECT_TRUE(FixedFeederFileIsJukiKE);
  EXPECT_EQ(FilterIndex3, 2);

  int offered = -1;
  SetFileDialogHost([&](TOpenDialog& dialog) {
    offered = dialog.FilterIndex;
    dialog.FileName = "/tmp/line2.csv";
    dialog.FilterIndex = 1;
    return true;
  });
  // FilterIndex3 is cleared, yet the dialog is still offered 2, the value read back from the
  // store. The host then picks filter 1, which clears the Juki KE flag.
  FilterIndex3 = 0;
  Form1->Browse10->Click();
  EXPECT_EQ(offered, 2);  // read back from the settings
  EXPECT_FALSE(FixedFeederFileIsJukiKE);
  EXPECT_EQ(FilterIndex3, 1);

  // A store that refuses the write leaves the filter at the first one.
  SetBrowseSettingsStore({nullptr, nullptr, [](const std::string&, int) { return false; }});
  // The host from above still answers with filter 1. The store refuses to write it, so
  // FilterIndex3 ends at 0, not 1.
  Form1->Browse10->Click();
  EXPECT_EQ(FilterIndex3, 0);
}

TEST_F(FileSelection, FolderNamesAreNoOutputFiles) {
  // OutputFile refuses the placeholder folder in either letter case and the scratch folder with or
  // without a slash. A file inside that folder opens and closes.
  OutputFile out;
  EXPECT_FALSE(out.Open("C:\\My Documents"));
  EXPECT_FALSE(out.Open("c:\\my documents"));
  EXPECT_FALSE(out.Open(Scratch().string()));
  EXPECT_FALSE(out.Open(Scratch().string() + "/"));
  EXPECT_TRUE(out.Open(ScratchFile("fine.csv")));
  EXPECT_TRUE(out.Close());
}

}  // namespace
