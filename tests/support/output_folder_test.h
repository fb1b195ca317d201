// A fixture for tests of what a commit leaves in a folder: the test's
// output folder, a share beside it that gives a file a second name (such a
// file is written in place), and a state folder of the test's own for the
// runs it starts in child processes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "as_user.h"
#include "test_support.h"

class OutputFolderTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    out_ = (Scratch() / "out").string();
    share_ = (Scratch() / "share").string();
    state_ = (Scratch() / "state").string();
    std::filesystem::create_directories(state_);
    EmptyFolders();
  }
  // The output folder and the share, made again empty.
  void EmptyFolders() {
    for (const std::string& folder : {out_, share_}) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
    }
  }
  std::string Out(const std::string& name) const { return out_ + "/" + name; }
  // Gives the output `name` a second name in the share.
  void Share(const std::string& name) {
    ASSERT_EQ(link(Out(name).c_str(), (share_ + "/" + name).c_str()), 0) << name;
  }
  // Runs `act` in a child with this test's state folder: what went wrong
  // there, or "".
  std::string InRun(const std::function<std::string()>& act) {
    return InChild([&] {
      setenv("XDG_STATE_HOME", state_.c_str(), 1);
      return act();
    });
  }
  std::string out_, share_, state_;
};
