// Entry of the window tests: one QApplication for all of them, offscreen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "as_user.h"
#include "test_support.h"

namespace {

// Where the session names no runtime folder (XDG_RUNTIME_DIR: none under
// ctest as root, over ssh or in CI), Qt makes "runtime-<user>" in TMPDIR
// and leaves it there: the program gives Qt a folder of its own in TMPDIR,
// private as Qt wants it, and removes it when it ends.
class OwnRuntimeFolder {
 public:
  OwnRuntimeFolder() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quorvantel_runtime_XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~OwnRuntimeFolder() {
    std::error_code ignored;
    if (!path_.empty() && getpid() == maker_) std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
  pid_t maker_ = getpid();
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const OwnRuntimeFolder runtime;  // goes after the application
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new FreshFormEnvironment);
  GuardForkedChildren();
  return RUN_ALL_TESTS();
}
