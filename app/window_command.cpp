#include "app/window_command.h"

#include <exception>
#include <string>

#include "app/form1.h"

void RunWindowCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    // A button press must never take the program down; what failed is said.
    LogLine(std::string("Processing stopped: ") + error.what());
  }
}
