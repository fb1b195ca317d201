// Where /proc is not mounted (a chroot), a run still reads the files it
// wrote, as it wrote them, and commits: a read goes through the
// temporary's descriptor, never through a /proc/self/fd name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "as_user.h"
#include "machines/writer_call.h"
#include "machines/writer_frame.h"
#include "model/mapped_file.h"
#include "model/commit/faults.h"
#include "model/commit/commit.h"
#include "model/text_file.h"
#include "test_support.h"

namespace {

// The files a run replaces in `folder`, for `owner`: a program, a list
// with an attribute of its own (written in place, its text waiting in
// memory) and a bill of materials the run leaves empty.
struct RunFiles {
  std::string program, list, bill;
  explicit RunFiles(const std::string& folder)
      : program(folder + "/board.PRG"), list(folder + "/board.PIK"), bill(folder + "/board.BOM") {}
};

void PrepareFolder(const std::string& folder, uid_t owner, gid_t group) {
  std::filesystem::create_directories(folder);
  const RunFiles files(folder);
  WriteFile(files.program, "earlier program");
  WriteFile(files.list, "earlier list");
  WriteFile(files.bill, "earlier bill");
  setxattr(files.list.c_str(), "user.line", "3", 1, 0);  // where it cannot, the list is renamed as the rest
  for (const std::string& path : {folder, files.program, files.list, files.bill}) chown(path.c_str(), owner, group);
}

int HiddenFiles(const std::string& folder) {
  int hidden = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    hidden += entry.path().filename().string()[0] == '.';
  return hidden;
}

// A run writing the files of `folder`, reading each back within the run
// (as a copy, as a mapping, and the writer frame's look at a file left
// empty), then committing; `hidden` is how many named temporaries the run
// should at least have made there (-1: not looked at). What went wrong, or
// "".
std::string ReadWhatWasWrittenAndCommit(const std::string& folder, int hidden) {
  const RunFiles files(folder);
  std::string wrong;
  auto expect = [&](bool holds, const std::string& what) {
    if (!holds) wrong += what + "; ";
  };
  {
    OutputRun run;
    for (const auto& [path, text] : {std::pair{files.program, "new program"}, std::pair{files.list, "new list"}}) {
      OutputFile out;
      expect(out.Open(path, OutputFile::Binary), "cannot open " + path);
      out.Write(text);
      expect(out.Close(), "cannot close " + path);
    }
    std::string read;
    expect(ReadFileBytes(files.program, read) && read == "new program", "the program read back: " + read);
    expect(ReadFileBytes(files.list, read) && read == "new list", "the list read back: " + read);
    MappedFile mapped;
    expect(mapped.Open(files.program) && mapped.Bytes() == "new program", "the program mapped back");
    // A writer refused its input names the files it left empty so far.
    BeginWriterCall();
    const std::string input = folder + "/board.BRD";
    WriteFile(input, "board");
    Form1->ComboBox5->SetText(input);
    OutputFile bill, refused;
    expect(OpenWriterFile(bill, files.bill), "cannot open " + files.bill);
    expect(!OpenWriterFile(refused, input), "the input opened as an output");
    const std::string line = Form1->Memo1->Lines.Items().back();
    expect(line.ends_with("; emptied: " + files.bill), "the refusal's line: " + line);
    CloseWriterFile(bill, files.bill);
    if (hidden >= 0)
      expect(HiddenFiles(folder) >= hidden, "named temporaries: " + std::to_string(HiddenFiles(folder)));
    expect(run.Commit().Written(), "the commit failed");
  }
  expect(ReadFile(files.program) == "new program", "the program on disk: " + ReadFile(files.program));
  expect(ReadFile(files.list) == "new list", "the list on disk: " + ReadFile(files.list));
  expect(ReadFile(files.bill).empty(), "the bill on disk: " + ReadFile(files.bill));
  expect(HiddenFiles(folder) == 0, "hidden files left");
  return wrong;
}

bool WriteSmallFile(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

// Gives this process mounts of its own, /proc under an empty tmpfs: as
// root a mount namespace; a plain user becomes root of a user namespace of
// its own, keeping its own ids. Why not, or "".
std::string HideProc() {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (uid == 0) {
    if (unshare(CLONE_NEWNS) != 0) return std::string("skip: unshare: ") + std::strerror(errno);
  } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteSmallFile("/proc/self/setgroups", "deny") ||
             !WriteSmallFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
             !WriteSmallFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
    return std::string("skip: a user namespace: ") + std::strerror(errno);
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
    return std::string("skip: mount: ") + std::strerror(errno);
  if (access("/proc/self/fd", F_OK) == 0) return "/proc/self/fd is still there";
  return "";
}

using OutputWithoutProcTest = BoardTest;

// Unmounted for real in a child, as this user and, for root, as a plain
// user too. Reads through /proc/self/fd found nothing: the written files
// read as missing, and a writer's refusal named no file emptied.
TEST_F(OutputWithoutProcTest, ARunReadsWhatItWroteAndCommits) {
  const std::string mine = ScratchFile("mine"), nobodys = ScratchFile("nobody");
  PrepareFolder(mine, getuid(), getgid());
  if (geteuid() == 0) PrepareFolder(nobodys, kNobody, kNobodyGroup);
  const std::string said = InChild([&] {
    const std::string hidden = HideProc();
    if (!hidden.empty()) return hidden;
    std::string wrong = ReadWhatWasWrittenAndCommit(mine, -1);
    if (geteuid() == 0) {
      const std::string as_nobody = InChild([&] {
        if (!DropToUser(kNobody, kNobodyGroup)) return std::string("cannot become nobody");
        return ReadWhatWasWrittenAndCommit(nobodys, -1);
      });
      if (!as_nobody.empty()) wrong += "as nobody: " + as_nobody;
    }
    return wrong;
  });
  if (said.starts_with("skip: ")) GTEST_SKIP() << said.substr(6);
  EXPECT_EQ(said, "");
}

// Told that /proc names no descriptor, a run makes named temporaries
// (which the commit can rename without /proc) beside the files it renames,
// the list written in place still waits in memory, and the run reads and
// commits as anywhere.
TEST_F(OutputWithoutProcTest, WithoutProcTemporariesAreNamed) {
  const std::string folder = ScratchFile("out");
  PrepareFolder(folder, getuid(), getgid());
  const bool in_place = getxattr((folder + "/board.PIK").c_str(), "user.line", nullptr, 0) > 0;
  ActWithoutProc(true);
  const std::string said = ReadWhatWasWrittenAndCommit(folder, in_place ? 2 : 3);
  ActWithoutProc(false);
  EXPECT_EQ(said, "");
}

}  // namespace
