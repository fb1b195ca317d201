#include "app/window_command.h"

#include <exception>
#include <string>

#include "app/form1.h"
#include "model/output_temporaries.h"
#include "model/text_file.h"

void RunWindowCommand(const std::function<void()>& command) {
  // The command's files wait under temporary names until it returns.
  OutputRun outputs;
  try {
    command();
    for (const UncommittedOutput& file : outputs.Commit())
      LogLine("cannot write file " + file.path + " (" + OpenFailureReason(file.path, file.error) + "); it stays as it was");
  } catch (const std::exception& error) {
    // A button press must never take the program down; what failed is said.
    // Nothing it wrote takes a name: the earlier files stay as they were.
    DiscardRunOutputs();
    LogLine(std::string("Processing stopped: ") + error.what());
  }
}
