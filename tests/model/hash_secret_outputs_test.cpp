// No output may depend on the hash secret: tables are keyed with a secret
// drawn once per process, and if any table's order reached a file or the
// log, two runs of one board would differ. The secret is fixed for the
// whole process, so the probe below runs PROCESS in child processes of this
// very binary, each under a secret of its own, and the outputs of the two
// are compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/form1.h"
#include "child_test_run.h"
#include "model/c_format.h"
#include "model/keyed_hash.h"
#include "platform/hosts.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProbeFolderVariable = "QUORVANTEL_SECRET_PROBE_FOLDER";

// A Protel board with many duplicate designators (150 names over 2,000
// parts) and many feeders (400 values over three packages whose names hold
// several digit groups).
std::string BoardOfDuplicates() {
  static const char* const kPatterns[] = {"R_0603_1608Metric", "R_2512_6332_0402", "C_0805_2012Metric"};
  std::string out = "|RECORD=Board|FILENAME=dups.PCB|VERSION=3.00|ORIGINX=0|ORIGINY=0\r\n";
  for (int i = 0; i < 2000; ++i) {
    const int x = 100 + (i % 40) * 300;
    const int y = 100 + (i / 40) * 300;
    out += Format("|RECORD=Component|ID=%d|LAYER=%s|X=%d|Y=%d|PATTERN=%s|HEIGHT=0|ROTATION=%d\r\n", i,
                  i % 5 ? "TOP" : "BOTTOM", x, y, kPatterns[i % 3], (i % 4) * 90);
    for (int pad = 0; pad < 2; ++pad)
      out += Format("|RECORD=Pad|COMPONENT=%d|NAME=%d|LAYER=TOP|X=%d|Y=%d|XSIZE=%d|YSIZE=80|SHAPE=%s|HOLESIZE=0\r\n", i,
                    pad + 1, x - 40 + pad * 80, y, 40 + i % 7, i % 2 ? "RECTANGLE" : "ROUND");
    out += Format("|RECORD=Text|COMPONENT=%d|DESIGNATOR=True|TEXT=%c%d\r\n", i, "RCL"[i % 3], i % 150);
    out += Format("|RECORD=Text|COMPONENT=%d|COMMENT=True|TEXT=%dK 0402 %d%%\r\n", i, i % 400, 1 + i % 5);
  }
  return out;
}

struct ProbeBoard {
  std::string name;  // the folder of its outputs, and the input's name
  std::string source;  // a test data file, or empty for the board above
};

const ProbeBoard kBoards[] = {
    {"dups.PCB", ""},
    {"ASCII_13_USB3_0_power.SchDoc", "schematics/ASCII_13_USB3_0_power.SchDoc"},
    {"LNA915.kicad_pcb", "kicad/LNA915.kicad_pcb"},
    {"paratile.brd", "eagle/paratile.brd"},
};

// Machines named as the catalogue lists them: the Essemtec program with
// the PIK list (the duplicate report), and GenCAD (one device per name).
const std::pair<const char*, const char*> kMachines[] = {{"Essemtec", "Essemtec *.PIK"},
                                                          {"Gencad", "GenCad v1.3 *.CAD"}};

class HashSecretProbe : public BoardTest {
 protected:
  void Select(TComboBox* box, const std::string& item) {
    const int index = box->Items.IndexOf(item);
    ASSERT_GE(index, 0) << item;
    box->UserSelect(index);
  }
  // PROCESS on a copy of the board in `folder`, with every output there too,
  // and the log written beside them.
  void ProcessInto(const fs::path& folder, const ProbeBoard& board, const std::string& maker,
                   const std::string& model) {
    fs::create_directories(folder);
    const std::string input = (folder / board.name).string();
    WriteFile(input, board.source.empty() ? BoardOfDuplicates() : ReadFile(TestDataPath(board.source)));
    Form1->Memo1->Lines.Clear();
    Select(Form1->ComboBox3, maker);
    Select(Form1->ComboBox4, model);
    Form1->ComboBox5->SetText(input);
    Form1->CheckBox5->SetChecked(false);
    Form1->Edit2->SetText((folder / "out.PRG").string());
    Form1->Edit3->SetText((folder / "out.FDR").string());
    Form1->Edit4->SetText((folder / "out.PIK").string());
    Form1->Edit5->SetText((folder / "out.BOM").string());
    Form1->Edit6->SetText((folder / "out.CSV").string());
    Form1->BitBtn1->Click();
    std::string log;
    for (const std::string& line : LogLines()) log += line + "\n";
    WriteFile((folder / "log.txt").string(), log);
  }
};

// The child's part: skipped unless the parent names a folder for it.
TEST_F(HashSecretProbe, WritesEveryOutputIntoTheNamedFolder) {
  const char* folder = std::getenv(kProbeFolderVariable);
  if (folder == nullptr) GTEST_SKIP() << "run by HashSecretTest in a child process";
  const fs::path root(folder);
  // The log's times would differ from run to run: the clock stands still.
  SetTickSource([] { return uint32_t{0}; });
  for (const auto& [maker, model] : kMachines)
    for (const ProbeBoard& board : kBoards) ProcessInto(root / "outputs" / maker / board.name, board, maker, model);
  const HashSecret& secret = ProcessHashSecret();
  WriteFile((root / "secret.txt").string(), Format("%016llx:%016llx", static_cast<unsigned long long>(secret.k0),
                                                   static_cast<unsigned long long>(secret.k1)));
}

// Runs the probe in a child of this binary under `secret`; its own output
// goes to a file beside the folder, shown when it fails.
void RunProbe(const fs::path& folder, const std::string& secret) {
  fs::create_directories(folder);
  const std::string transcript = folder.string() + ".txt";
  const int status = RunTestsInChild("HashSecretProbe.WritesEveryOutputIntoTheNamedFolder",
                                     {"QUORVANTEL_HASH_SECRET=" + secret,
                                      std::string(kProbeFolderVariable) + "=" + folder.string()},
                                     transcript);
  ASSERT_EQ(status, 0) << ReadFile(transcript);
}

// Every file under `root`, by its path below it.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadFile(entry.path().string());
  return files;
}

class HashSecretTest : public BoardTest {};

TEST_F(HashSecretTest, OutputsAndLogsAreTheSameUnderTwoSecrets) {
  // Both children write under one path, since the outputs and the log name
  // their files; each run is moved aside before the next.
  const fs::path run = Scratch() / "run";
  const fs::path first = Scratch() / "first";
  const fs::path second = Scratch() / "second";
  ASSERT_NO_FATAL_FAILURE(RunProbe(run, "0123456789abcdef:fedcba9876543210"));
  fs::rename(run, first);
  ASSERT_NO_FATAL_FAILURE(RunProbe(run, "9e3779b97f4a7c15:c2b2ae3d27d4eb4f"));
  fs::rename(run, second);
  // Each child hashed under its own secret.
  EXPECT_EQ(ReadFile((first / "secret.txt").string()), "0123456789abcdef:fedcba9876543210");
  EXPECT_EQ(ReadFile((second / "secret.txt").string()), "9e3779b97f4a7c15:c2b2ae3d27d4eb4f");

  const auto files = FilesUnder(first / "outputs");
  const auto others = FilesUnder(second / "outputs");
  // Every board wrote its program and its log under each machine, and the
  // board of duplicates reached the report's cap.
  for (const auto& [maker, model] : kMachines)
    for (const ProbeBoard& board : kBoards) {
      ASSERT_TRUE(files.count((fs::path(maker) / board.name / "log.txt").string())) << maker << " " << board.name;
      ASSERT_TRUE(files.count((fs::path(maker) / board.name / "out.PRG").string())) << maker << " " << board.name;
    }
  EXPECT_NE(files.at("Essemtec/dups.PCB/log.txt").find("further reports of the same designators left out"),
            std::string::npos);
  std::vector<std::string> names, other_names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  for (const auto& [name, bytes] : others) other_names.push_back(name);
  ASSERT_EQ(names, other_names);
  for (const auto& [name, bytes] : files) {
    const std::string& other = others.at(name);
    if (bytes == other) continue;
    const auto [at, other_at] = std::mismatch(bytes.begin(), bytes.end(), other.begin(), other.end());
    const size_t offset = static_cast<size_t>(at - bytes.begin());
    ADD_FAILURE() << name << " differs from byte " << offset << ": \"" << bytes.substr(offset, 60) << "\" against \""
                  << other.substr(offset, 60) << "\"";
  }
}

}  // namespace
