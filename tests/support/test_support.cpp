#include "test_support.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/file_selection.h"
#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "platform/hosts.h"

namespace {

// A test may leave a folder that takes no new file (mode 0555): root
// empties it all the same, a plain user only once it is writable again.
void RemoveTree(const std::filesystem::path& top) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::permissions(top, fs::perms::owner_all, fs::perm_options::add, error);
  error.clear();
  for (fs::recursive_directory_iterator entry(top, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    if (!entry->is_symlink(ignored) && entry->is_directory(ignored))
      fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(top, error);
}

}  // namespace

void FreshFormEnvironment::SetUp() { ResetForm1(); }

// Named by the test's process, not by whoever makes it: a child that made a
// folder of its own pid left it behind when it ended, and the test read an
// empty folder of its own where the child had written. Named here, as some
// fixtures name their files before SetUp.
BoardTest::BoardTest() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  scratch_ = std::filesystem::temp_directory_path() / ("quorvantel_" + std::to_string(getpid()) + "_" + name);
}

void BoardTest::SetUp() {
  ResetForm1();
  Form1->InitializePanel();  // the form's create event, as the window runs it
  ClearBoardLists();
  FeederListBackup.clear();
  FileList.clear();
  AuxComponentList.clear();
  PackagePadList.clear();
  PackageTrackList.clear();
  PackageArcList.clear();
  ResetBoardGlobals();
  NumberOfBoards = NumberOfFeeders = NumberOfComponents = 0;
  NoSMTComponents = NoSMTFeeders = 0;
  FilterIndex = FilterIndex3 = 0;
  FixedFeederFileIsJukiKE = false;
  RowClipboard.Clear();
  SetMessageBoxHost({});
  SetFileDialogHost({});
  SetTickSource({});
  SetScreenSource({});
  SetBrowseSettingsStore({});
  BeginWriterCall();  // a writer called straight from a test starts afresh
}

void BoardTest::TearDown() {
  // A side file named after the input box's placeholder lands in the folder
  // the tests run in: the test that made it has not named its input.
  for (const char* extension : {".TST", ".TDT", ".PAD", ".PIG"}) {
    const std::filesystem::path left = std::string("CAD PCB Input file") + extension;
    if (!std::filesystem::exists(left)) continue;
    ADD_FAILURE() << "left " << left << " in the folder the tests run in";
    std::error_code ignored;
    std::filesystem::remove(left, ignored);
  }
  // A child may have made the folder though this process never asked.
  RemoveTree(scratch_);
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(scratch_, error)))
    ADD_FAILURE() << "the scratch folder " << scratch_ << " could not be removed";
}

std::filesystem::path BoardTest::Scratch() {
  if (!made_) {
    std::filesystem::create_directories(scratch_);
    made_ = true;
  }
  return scratch_;
}

std::map<std::string, std::string> BoardTest::Snapshot() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch()))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
  return files;
}

std::vector<std::string> BoardTest::LogLines() const { return Form1->Memo1->Lines.Items(); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string TestDataPath(const std::string& relative) { return std::string(QUORVANTEL_TEST_DATA) + "/" + relative; }

std::string TestNameFrom(std::string_view description) {
  std::string name;
  bool word_start = true;
  for (const char c : description) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) {
      word_start = true;
      continue;
    }
    name += word_start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    word_start = false;
  }
  return name.empty() ? "Unnamed" : name;
}

void BoardTest::ProcessCopyOf(const std::string& data_file, const std::string& saved_as) {
  const std::string input = ScratchFile(saved_as);
  WriteFile(input, ReadFile(TestDataPath(data_file)));
  ProcessFile(input);
}

void BoardTest::ProcessFile(const std::string& input, int maker, int model) {
  ChooseRunFiles(input, maker, model);
  Form1->BitBtn1->Click();
}

void BoardTest::ChooseRunFiles(const std::string& input, int maker, int model) {
  Form1->ComboBox3->UserSelect(maker);
  Form1->ComboBox4->UserSelect(model);
  Form1->ComboBox5->SetText(input);
  Form1->CheckBox5->SetChecked(false);  // the names below are the test's own
  Form1->Edit2->SetText(ScratchFile("out.PRG"));
  Form1->Edit4->SetText(ScratchFile("out.PIK"));
  Form1->Edit5->SetText(ScratchFile("out.BOM"));
  Form1->Edit6->SetText(ScratchFile("out.CSV"));
}
