#include "test_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/file_selection.h"
#include "app/form1.h"
#include "machines/writer_frame.h"
#include "model/globals.h"
#include "platform/hosts.h"
#include "scratch_folder.h"

void FreshFormEnvironment::SetUp() { ResetForm1(); }

// Named by the test's process and made here, before the test can fork: a
// child that made a folder of its own pid left it behind when it ended, and
// the test read an empty folder of its own where the child had written.
// Made here, as some fixtures name their files before SetUp.
BoardTest::BoardTest() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  scratch_ = ScratchBase() / ("quorvantel_" + std::to_string(getpid()) + "_" + name);
  std::string why_not;
  made_ = MakeScratchFolder(scratch_, why_not);
  if (!why_not.empty()) ADD_FAILURE() << why_not;
  // What the test lays gets the modes its checks and the users it acts as
  // count on, 0644 and 0755, whatever the umask of whoever runs the tests:
  // under 077 another user could reach none of it. A test of what the
  // program does under a umask sets that umask itself.
  kept_umask_ = umask(kTestUmask);
}

BoardTest::~BoardTest() { umask(kept_umask_); }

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
  // Only the folder this test made goes: a link at its name, followed, gave
  // the owner's rights to the folder it named and all below it.
  const std::string stays = RemoveScratchFolder(scratch_, made_);
  if (!stays.empty()) ADD_FAILURE() << stays;
}

void BoardTest::EmptyScratch() { EmptyScratchFolder(scratch_, made_); }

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
