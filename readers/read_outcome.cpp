#include "readers/read_outcome.h"

#include "app/form1.h"
#include "model/c_format.h"
#include "model/text_file.h"

namespace {
bool read_failed = false;
}  // namespace

void StartReadOutcome() { read_failed = false; }

void ReportFileEndsEarly(int line_number) {
  ReportReadFailed(Format("the file ends early at line %i", line_number));
}

void ReportReadFailed(const std::string& line) {
  LogLine(line);
  read_failed = true;
}

bool ReadFailed() { return read_failed; }

int LastLineNumber(std::string_view bytes) {
  LineReader reader(bytes);
  std::string line;
  while (reader.Next(line)) {
  }
  return reader.LineNumber();
}
