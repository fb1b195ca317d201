// A disk that takes the writes into memory and then fails to store them
// (a failing disk, a stick pulled, a thin volume out of room) says so only
// at fsync. A commit there never reports success, and the earlier files
// stay as they were. The disk is a loop device over a sparse image on a
// tmpfs too small for it: once the tmpfs is full, every block the image
// has not stored before fails to be written back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "as_user.h"
#include "model/commit/commit.h"
#include "needs_root.h"
#include "output_runs.h"
#include "run_program.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSkip[] = "skip: ";

std::string Why(const std::string& what) { return what + ": " + std::strerror(errno); }

// Mounts `image` as ext2 at `at` through a free loop device, which lets go
// of the image once it is unmounted; "" when mounted, else why not.
std::string MountImage(const std::string& image, const std::string& at) {
  const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
  if (control < 0) return kSkip + Why("no loop devices");
  const int file = open(image.c_str(), O_RDWR | O_CLOEXEC);
  std::string why = kSkip + std::string("no free loop device");
  for (int tries = 0; tries < 16 && file >= 0; ++tries) {
    const int number = ioctl(control, LOOP_CTL_GET_FREE);
    if (number < 0) break;
    const std::string device = "/dev/loop" + std::to_string(number);
    const int loop = open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (loop < 0) {
      why = kSkip + Why(device);
      break;
    }
    loop_config config{};
    config.fd = static_cast<unsigned>(file);
    config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    if (ioctl(loop, LOOP_CONFIGURE, &config) != 0) {
      const bool taken = errno == EBUSY;  // another program took it first
      why = kSkip + Why("the loop device cannot be set up");
      close(loop);
      if (taken) continue;
      break;
    }
    // Held open until mounted: an auto-clearing device let go of by all is cleared.
    why = mount(device.c_str(), at.c_str(), "ext2", 0, nullptr) == 0 ? "" : kSkip + Why("ext2 cannot be mounted");
    close(loop);
    break;
  }
  if (file >= 0) close(file);
  close(control);
  return why;
}

// Fills the filesystem of `folder` with a file of zeros till it is full,
// and then with small files, which take the blocks a large file's own
// bookkeeping left (ext2's indirect blocks).
void Fill(const std::string& folder) {
  const int fd = open((folder + "/fill").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  const std::string zeros(65536, '\0');
  while (fd >= 0 && write(fd, zeros.data(), zeros.size()) > 0) {
  }
  if (fd >= 0) close(fd);
  for (int n = 0; n < 4096; ++n) {
    const int small = open((folder + "/fill-" + std::to_string(n)).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    const bool filled = small >= 0 && write(small, zeros.data(), 1024) == 1024;
    if (small >= 0) close(small);
    if (!filled) break;
  }
}

class FailingDiskTest : public BoardTest {};

// Two ways a commit syncs on that disk. Files replaced by a rename: their
// temporaries, and the record beside them, are new blocks, and each sync
// fails. Files written in place, in a folder this user may not add to:
// the record and the kept texts lie in the state folder on a sound disk,
// and only the output's own sync fails, as its longer text takes new
// blocks.
TEST_F(FailingDiskTest, ACommitWhoseSyncsFailIsNeverASuccess) {
  SKIP_UNLESS_ROOT("mounts a filesystem on a loop device whose store runs out, and writes as a second user");
  const struct Case {
    const char* what;
    uid_t runner;  // 0: root, whose run may add files to the folder
  } cases[] = {
      {"replaced by a rename", 0},
      {"written in place, the record in the state folder", kNobody},
  };
  const std::string back = (Scratch() / "back").string(), disk = (Scratch() / "disk").string();
  const std::string out = disk + "/out";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string state = (Scratch() / ("state-" + std::to_string(c.runner))).string();
    for (const std::string& folder : {back, disk, state}) fs::create_directories(folder);
    ASSERT_EQ(chown(state.c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(chmod(state.c_str(), 0700), 0);
    const std::string failure = InChild([&]() -> std::string {
      if (unshare(CLONE_NEWNS) != 0) return kSkip + Why("no mount namespace of its own");
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return kSkip + Why("mounts cannot be made private");
      if (mount("tmpfs", back.c_str(), "tmpfs", 0, "size=4m") != 0) return kSkip + Why("no tmpfs");
      const std::string image = back + "/disk image é";  // reaches mkfs.ext2 whole
      WriteFile(image, "");
      if (truncate(image.c_str(), off_t{32} << 20) != 0) return Why("the sparse image");
      if (const std::string why = RunProgram({"mkfs.ext2", "-q", "-F", "-E", "nodiscard", image}); !why.empty())
        return kSkip + std::string("mkfs.ext2 cannot make the image: ") + why;
      if (std::string why = MountImage(image, disk); !why.empty()) return why;
      fs::create_directories(out);
      WriteFile(out + "/b.PRG", "earlier program");
      WriteFile(out + "/b.PIK", "earlier list");
      for (const char* name : {"/b.PRG", "/b.PIK"})
        if (chown((out + name).c_str(), c.runner, c.runner) != 0) return Why("chown");
      sync();  // the earlier set is stored; from here on no new block is
      Fill(back);
      if (c.runner && !DropToUser(c.runner, c.runner)) return Why("cannot become the second user");
      setenv("XDG_STATE_HOME", state.c_str(), 1);

      const std::string program(256 * 1024, 'P'), list(256 * 1024, 'L');
      const OutputCommit commit = CommitOutputs({{out + "/b.PRG", program}, {out + "/b.PIK", list}});
      std::string wrong;
      if (commit.Written()) wrong += "the commit reported success; ";
      if (commit.failed.empty()) wrong += "no file is named as failed; ";
      for (const UncommittedOutput& file : commit.failed)
        if (file.error != EIO && file.error != ENOSPC)
          wrong += file.path + " failed with " + std::strerror(file.error) + ", not as a disk fails; ";
      if (ReadFile(out + "/b.PRG") != "earlier program") wrong += "b.PRG lost its earlier text; ";
      if (ReadFile(out + "/b.PIK") != "earlier list") wrong += "b.PIK lost its earlier text; ";
      return wrong;  // the mounts go with the child, and the loop device with them
    });
    if (failure.rfind(kSkip, 0) == 0) GTEST_SKIP() << failure.substr(sizeof kSkip - 1);
    EXPECT_EQ(failure, "");
  }
}

// A disk that fills while the commit's record is written (its outputs'
// texts written whole before), a tmpfs or an ext2 disk, out of blocks or
// of inodes: the run fails,
// says that the record could not be written, and leaves nothing of its own
// in the folder, its record's temporary among them; the earlier files
// stay.
TEST_F(FailingDiskTest, ARecordThatMeetsAFullDiskLeavesNothingBehind) {
  SKIP_UNLESS_ROOT("mounts a filesystem");
  const std::string disk = (Scratch() / "disk").string(), back = (Scratch() / "back").string();
  const struct Disk {
    const char* what;
    std::vector<std::string> make;  // mkfs.ext2's options; none: a tmpfs
  } disks[] = {{"tmpfs", {}}, {"ext2", {"-m", "0"}}, {"ext2 with few inodes", {"-m", "0", "-N", "16"}}};
  for (const Disk& d : disks) {
    SCOPED_TRACE(d.what);
    const bool ext2 = !d.make.empty();
    fs::create_directories(disk);
    fs::create_directories(back);
    const std::string failure = InChild([&]() -> std::string {
      if (unshare(CLONE_NEWNS) != 0) return kSkip + Why("no mount namespace of its own");
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return kSkip + Why("mounts cannot be made private");
      if (!ext2) {
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) return kSkip + Why("no tmpfs");
      } else {
        const std::string image = back + "/disk image é";  // reaches mkfs.ext2 whole
        WriteFile(image, "");
        if (truncate(image.c_str(), off_t{2} << 20) != 0) return Why("the image");
        std::vector<std::string> make = {"mkfs.ext2", "-q", "-F"};
        make.insert(make.end(), d.make.begin(), d.make.end());
        make.push_back(image);
        if (const std::string why = RunProgram(make); !why.empty())
          return kSkip + std::string("mkfs.ext2 cannot make the image: ") + why;
        if (std::string why = MountImage(image, disk); !why.empty()) return why;
      }
      WriteFile(disk + "/b.PRG", "earlier program");
      WriteFile(disk + "/b.PIK", "earlier list");
      const OutputCommit commit =
          CommitOutputs({{disk + "/b.PRG", "new program"}, {disk + "/b.PIK", "new list"}}, [&] { Fill(disk); });
      for (const auto& entry : fs::directory_iterator(disk))
        if (entry.path().filename().string().rfind("fill", 0) == 0) fs::remove(entry.path());
      std::string wrong;
      if (commit.Written()) wrong += "the commit reported success; ";
      const bool said = std::any_of(commit.lines.begin(), commit.lines.end(), [](const std::string& line) {
        return line.find("could not be written to the disk (no space left on device)") != std::string::npos;
      });
      if (!said) wrong += "no line says the record could not be written; ";
      if (ReadFile(disk + "/b.PRG") != "earlier program") wrong += "b.PRG lost its earlier text; ";
      if (ReadFile(disk + "/b.PIK") != "earlier list") wrong += "b.PIK lost its earlier text; ";
      for (const auto& entry : fs::directory_iterator(disk))
        if (const std::string name = entry.path().filename().string();
            name != "b.PRG" && name != "b.PIK" && name != ".qvlock" && name != "lost+found")
          wrong += "left " + name + "; ";
      if (wrong.empty()) return "";
      for (const std::string& line : commit.lines) wrong += "[" + line + "] ";
      return wrong;
    });
    if (failure.rfind(kSkip, 0) == 0) GTEST_SKIP() << failure.substr(sizeof kSkip - 1);
    EXPECT_EQ(failure, "");
  }
}

}  // namespace
