// Files that a reader writes beside its input (".PAD", ".TST", ".TDT").
#pragma once

#include <string>

class OutputFile;

// Opens side_path for writing beside input_path. Refuses (and logs
// "cannot open file " with the name) when the input file is not there, when
// the side file would be the input itself, or when it cannot be created.
bool OpenSideFile(OutputFile& file, const std::string& input_path, const std::string& side_path);
