#include "app/window_command.h"

#include <exception>
#include <string>

#include "app/form1.h"
#include "model/run_limit.h"

namespace {

// What a command that reads no file works on: the board of the last
// PROCESS and every grid cell it may read (more than it reads, never less).
uint64_t InheritedBytes() {
  uint64_t bytes = LastBoardBytesRead();
  if (Form1)
    for (TControl* control : Form1->Controls())
      if (auto* grid = dynamic_cast<TStringGrid*>(control)) bytes += grid->TextBytes();
  return bytes;
}

}  // namespace

void RunWindowCommand(const std::function<void()>& command, const std::function<void()>& after_stop) {
  RunScope run(InheritedBytes());
  try {
    command();
  } catch (const std::exception& error) {
    // A button press must never take the program down; what failed is said,
    // and saying it can stop nothing.
    RunLimitQuiet quiet;
    try {
      LogClosingLine(std::string("Processing stopped: ") + error.what());
      if (after_stop) after_stop();
    } catch (...) {
    }
  }
}
