// The pad list beside the input: one line per pad of the board just read.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/form1.h"
#include "machines/writer_call.h"
#include "model/c_format.h"
#include "model/globals.h"
#include "model/path_split.h"
#include "model/text_file.h"
#include "outputs/output_common.h"
#include "readers/board_readers.h"
#include "readers/side_file.h"

void WritePadList() {
  const std::string input_path = Form1->ComboBox5->Text();
  // The input must still be there: the list is named after it. A folder
  // opens for reading on Linux but is no input file.
  std::error_code error;
  const bool is_file = !input_path.empty() && std::filesystem::is_regular_file(input_path, error);
  std::FILE* input = is_file ? std::fopen(input_path.c_str(), "rb") : nullptr;
  if (!input) {
    LogLine(CannotReadFileLine(input_path));
    return;
  }
  std::fclose(input);
  LogLine("Contact the author if you can help with fixes...");
  SplitFilePath(input_path, BasePath);
  const std::string pad_path = BasePath + ".PAD";
  OutputFile file;
  if (!OpenSideFile(file, input_path, pad_path)) return;
  LogLine(pad_path);
  // The name attribute has never had a value; it stays empty so the lines
  // keep the layout that tools reading this file expect.
  // A board gives up to two million pads: each line is "<pad name="" x=...
  // y=... x=... y=... shape=... layer=... " with the numbers as "%6.3f",
  // made in one buffer without printf.
  std::string line;
  for (const T_Pad& pad : PadList) {
    line.assign("<pad name=\"\" x=\"");
    AppendFixed(line, pad.X, 6, 3);
    line += "\" y=\"";
    AppendFixed(line, pad.Y, 6, 3);
    line += "\" x=\"";
    AppendFixed(line, pad.SizeX, 6, 3);
    line += "\" y=\"";
    AppendFixed(line, pad.SizeY, 6, 3);
    line += "\" shape=\"";
    line += pad.Shape.c_str();  // as "%s" gave it: up to a NUL
    line += "\" layer=\"";
    line += pad.Layer.c_str();
    line += "\" \n";
    file.Write(line);
  }
  if (CloseOutputOrLog(file)) NoteFileWritten(pad_path);
}
