// Shared test fixtures: a fresh main form and empty board lists per test,
// and a scratch folder for files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "scratch_folder.h"

class FreshFormEnvironment : public testing::Environment {
 public:
  void SetUp() override;
};

// The umask a test runs under.
inline constexpr mode_t kTestUmask = 022;

// Gives every test a new Form1, empty lists and default globals, and runs
// it under the umask kTestUmask (the umask before is put back after it).
class BoardTest : public testing::Test {
 protected:
  BoardTest();
  ~BoardTest() override;
  void SetUp() override;
  void TearDown() override;
  // A folder of this test's own, made with the test and removed after it.
  // A child forked by the test gets the same folder.
  const std::filesystem::path& Scratch() const { return scratch_; }
  // Removes all the scratch folder holds; the folder itself stays.
  void EmptyScratch();
  std::string ScratchFile(const std::string& name) { return (Scratch() / name).string(); }
  // The bytes of every file in the scratch folder and below, hidden ones
  // included, by path.
  std::map<std::string, std::string> Snapshot();
  // The log lines added since the test started.
  std::vector<std::string> LogLines() const;
  // PROCESS on a copy of the test data file `data_file`, saved in the
  // scratch folder as `saved_as`, for the Essemtec *.PIK machine (a program
  // and the PIK list) with the outputs named "out.*" in the scratch folder.
  void ProcessCopyOf(const std::string& data_file, const std::string& saved_as);
  // The same on a file of the test's own.
  void ProcessFile(const std::string& input) { ProcessFile(input, 2, 1); }
  // The same through another catalogue row (maker and model as the two
  // lists number them); the program is still named "out.PRG".
  void ProcessFile(const std::string& input, int maker, int model);
  // The input, machine and output names ProcessFile chooses, without the
  // click.
  void ChooseRunFiles(const std::string& input, int maker = 2, int model = 1);

 private:
  std::filesystem::path scratch_;
  FolderIdentity made_;  // which folder the test made at that name
  mode_t kept_umask_ = 0;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
std::string TestDataPath(const std::string& relative);
// A case's description as a test name: letters and digits only, each word
// starting with a capital ("P-CAD, any case" gives "PCADAnyCase").
std::string TestNameFrom(std::string_view description);
