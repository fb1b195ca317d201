// Golden files of the binary machine programs, written by hand as hex:
// one record per line, bytes as two hex digits separated by blanks, "00*n"
// (or "00×n") for a run of n equal bytes, and "#" starting a comment to the
// end of the line. Blank lines are ignored.
//
//   # board record: number, X, Y (32-bit LE)
//   01 00 00 00   57 1B 00 00   A9 E4 FF FF
//   7F*14
#pragma once

#include <string>
#include <string_view>

// The bytes the text stands for. A token that is not a byte or a run fails
// the running test, naming the line.
std::string ParseHexGolden(std::string_view text);
std::string ReadHexGolden(const std::string& path);
