#include "readers/side_file.h"

#include <filesystem>

#include "app/form1.h"
#include "model/text_file.h"
#include "outputs/output_common.h"

bool OpenSideFile(OutputFile& file, const std::string& input_path, const std::string& side_path) {
  // Side files belong to an input file that is there. An input named like
  // its own side file ("board.PAD") would otherwise be emptied by the very
  // read that takes it.
  std::error_code error;
  const bool input_exists = !input_path.empty() && std::filesystem::is_regular_file(input_path, error);
  if (!input_exists || IsSameFile(input_path, side_path)) {
    LogLine("cannot open file " + side_path);
    return false;
  }
  return OpenOutputOrLog(file, side_path, OutputFile::Text);
}
